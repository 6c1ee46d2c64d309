// Runs the T-SQL checker on planted faults and on a small clean kit: each fault must be refused
// at its line, and nothing else may be.
'use strict';

const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawnSync } = require('child_process');

const here = __dirname;
const checker = path.join(here, '..', '..', 'tools', 'tsqlcheck', 'check.js');
const kitFiles = ['kit/functions.sql', 'kit/0001_tablolar.sql', 'kit/erp/erp_tables.sql', 'kit/erp/synonyms.sql', 'kit/procedures/basket.sql'];

function check(...args) {
  const r = spawnSync(process.execPath, [checker, ...args], { cwd: here, encoding: 'utf8' });
  if (r.error)
    throw r.error;
  return { status: r.status, lines: r.stdout.split('\n').filter(Boolean), stderr: r.stderr };
}

let failures = 0;
let passes = 0;
function test(name, body) {
  try {
    body();
    passes++;
    console.log(`ok - ${name}`);
  } catch (e) {
    failures++;
    console.log(`not ok - ${name}\n${e.message.replace(/^/gm, '    ')}`);
  }
}

// Every expected [prefix, fragment] has an output line starting with the prefix that holds the
// fragment; every output line starts with one of the expected prefixes.
function refusedExactly(lines, expected) {
  for (const [prefix, fragment] of expected)
    assert.ok(lines.some((l) => l.startsWith(prefix) && l.includes(fragment)),
      `not refused: ${prefix} ${fragment}\noutput:\n${lines.join('\n')}`);
  for (const l of lines)
    assert.ok(expected.some(([prefix]) => l.startsWith(prefix)), `refused what is fine: ${l}`);
}

test('each planted fault of a kit file is refused at its line', () => {
  const r = check('--kit', 'kit', 'faults.sql');
  assert.strictEqual(r.status, 1, r.stderr);
  refusedExactly(r.lines, [
    ['faults.sql:10:', 'DELET: misspelled DELETE'],
    ['faults.sql:21:', 'end of batch (a BEGIN without its END?)'],
    ['faults.sql:28:', 'unknown function dbo.af_Yok'],
    ['faults.sql:30:', 'unknown function NVL'],
    ['faults.sql:32:', 'unknown function af_Katla'],
    ['faults.sql:35:', 'ap_Baslik: the header says K, AD but the final SELECT (line 41) returns K, ADI'],
    ['faults.sql:44:', 'ap_BasliksizProsedur: no "-- Result columns: ..." line'],
    ['faults.sql:51:', 'ap_Yildiz: * in the final SELECT'],
    ['faults.sql:53:', 'ap_SatirDonuyor: the header says (none) but the final SELECT (line 57) returns k'],
    ['faults.sql:59:', 'ap_SatirDonmuyor: the header says K but no SELECT returns rows'],
  ]);
});

test('SQLite forms and names the kit lacks are refused in client statements', () => {
  const r = check('--kit', 'kit', '--statements', 'statements.json');
  assert.strictEqual(r.status, 1, r.stderr);
  refusedExactly(r.lines, [
    ['statement 2:3:1:', 'LIMIT is SQLite'],
    ['statement 2:3:', 'end of batch'],
    ['statement 3:1:8:', 'unknown function IFNULL (SQLite; use ISNULL)'],
    ['statement 4:1:18:', '|| is SQLite'],
    ['statement 5:1:30:', 'unknown function datetime'],
    ['statement 6:1:1:', 'INSERT OR ... is SQLite'],
    ['statement 6:1:', 'unexpected'],
    ['statement 6:1:11:', 'REPLACE INTO is SQLite'],
    ['statement 7:1:8:', 'unknown function GROUP_CONCAT'],
    ['statement 8:1:15:', 'unknown table or view tb_yok'],
    ['statement 9:1:8:', 'unknown column yok in tb_sepet'],
    ['statement 10:1:50:', 'unknown column yok (not in tb_sepet, TBLSTSABIT)'],
    ['statement 11:1:8:', 'no table or alias x'],
    ['statement 14:1:6:', 'unknown procedure ap_Yok'],
    ['statement 15:1:6:', 'ap_SepetSil takes 1 parameters, given 2'],
    ['statement 16:1:1:', '@CARIKOD has no default and is not given'],
    ['statement 17:1:34:', 'unknown column stok_kod in tb_sepet'],
    ['statement 18:1:21:', 'unknown column yok'],
    ['statement 20:2:3:', 'unknown function af_Katla'],
  ]);
  // The text's first line names the statement.
  assert.ok(r.lines.some((l) => l.endsWith('[SELECT dbo.af_Katla(STOK_ADI) AS A,]')), r.lines.join('\n'));
});

test('a clean kit is accepted and its catalog says what it defines', () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tsqlcheck-'));
  try {
    const out = path.join(dir, 'catalog.json');
    const r = check('--kit', 'kit', '--catalog', out, ...kitFiles);
    assert.deepStrictEqual(r.lines, []);
    assert.strictEqual(r.status, 0, r.stderr);
    const c = JSON.parse(fs.readFileSync(out, 'utf8'));
    const liste = c.procedures.find((p) => p.name === 'ap_SepetListe');
    assert.strictEqual(liste.file, 'kit/procedures/basket.sql');
    assert.strictEqual(liste.line, 2);
    assert.deepStrictEqual(liste.parameters, [
      { name: 'CARIKOD', type: 'nvarchar(35)', output: false, default: null },
      { name: 'TUMU', type: 'bit', output: false, default: '0' },
      { name: 'ADET', type: 'int', output: true, default: 'NULL' },
    ]);
    assert.deepStrictEqual(liste.resultColumns, ['inckeyno', 'stok_kodu', 'STOK_ADI', 'MIKTAR', 'SIRA']);
    assert.deepStrictEqual(c.procedures.find((p) => p.name === 'ap_SepetSil').resultColumns, []);
    assert.deepStrictEqual(c.functions.map((f) => f.name), ['af_Katla']);
    // A column added by a later step, reached through s.* of a view; ERP columns through a synonym.
    assert.deepStrictEqual(c.tables.vw_sepet, ['inckeyno', 'cari_kodu', 'stok_kodu', 'miktar', 'sp_onay', 'sp_not', 'STOK_ADI', 'KATLI_AD']);
    assert.deepStrictEqual(c.tables.TBLSTSABIT, ['STOK_KODU', 'STOK_ADI']);
    assert.deepStrictEqual(c.tables.OEMLISTE, []);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('usage errors exit with 2', () => {
  assert.strictEqual(check().status, 2);
  assert.strictEqual(check('--kit', 'no-such-folder', 'faults.sql').status, 2);
  assert.strictEqual(check('no-such-file.sql').status, 2);
  assert.strictEqual(check('--bogus', 'faults.sql').status, 2);
});

console.log(`${passes} passed, ${failures} failed`);
process.exitCode = failures ? 1 : 0;
