#!/usr/bin/env node
// Checks T-SQL the way SQL Server would refuse it before it runs: syntax (with the TSQL
// grammar of antlr4ts-sql), calls of functions that do not exist, procedure headers that
// disagree with what the procedure returns, and, for the statements the client sends,
// SQLite-only forms and names of tables and columns the kit does not create.
//
//   check.js [--kit DIR] [--statements FILE.json] [--catalog OUT.json] [FILES...]
//
// Exit status: 0 clean, 1 something was refused, 2 usage error.
'use strict';

const fs = require('fs');
const path = require('path');
const { ANTLRInputStream, CommonTokenStream, BailErrorStrategy, DefaultErrorStrategy, Token } = require('antlr4ts');
const { PredictionMode } = require('antlr4ts/atn/PredictionMode');
const { TSqlLexer } = require('antlr4ts-sql/dist/src/grammar-output/tsql/TSqlLexer');
const G = require('antlr4ts-sql/dist/src/grammar-output/tsql/TSqlParser');

// ---- built-in functions ---------------------------------------------------------------------
// SQL Server 2017 (compatibility level 140). Later additions (GREATEST, LEAST, DATETRUNC,
// APPROX_COUNT_DISTINCT, GENERATE_SERIES ...) are left out on purpose: the server refuses them.
// Names the grammar parses as its own constructs (CAST, CONVERT, COALESCE, IIF, the windowed
// aggregates ...) are listed too, so the list stays true on its own.
const BUILTINS = new Set(`
  ASCII CHAR CHARINDEX CONCAT CONCAT_WS DIFFERENCE FORMAT LEFT LEN LOWER LTRIM NCHAR PATINDEX
  QUOTENAME REPLACE REPLICATE REVERSE RIGHT RTRIM SOUNDEX SPACE STR STRING_AGG STRING_ESCAPE
  STRING_SPLIT STUFF SUBSTRING TRANSLATE TRIM UNICODE UPPER
  CURRENT_TIMESTAMP DATEADD DATEDIFF DATEDIFF_BIG DATEFROMPARTS DATETIME2FROMPARTS
  DATETIMEFROMPARTS DATETIMEOFFSETFROMPARTS DATENAME DATEPART DAY EOMONTH GETDATE GETUTCDATE
  ISDATE MONTH SMALLDATETIMEFROMPARTS SWITCHOFFSET SYSDATETIME SYSDATETIMEOFFSET SYSUTCDATETIME
  TIMEFROMPARTS TODATETIMEOFFSET YEAR
  ABS ACOS ASIN ATAN ATN2 CEILING COS COT DEGREES EXP FLOOR LOG LOG10 PI POWER RADIANS RAND
  ROUND SIGN SIN SQRT SQUARE TAN
  CAST CONVERT PARSE TRY_CAST TRY_CONVERT TRY_PARSE
  CHOOSE IIF COALESCE NULLIF ISNULL ISNUMERIC
  AVG CHECKSUM_AGG COUNT COUNT_BIG GROUPING GROUPING_ID MAX MIN STDEV STDEVP SUM VAR VARP
  ROW_NUMBER RANK DENSE_RANK NTILE
  CUME_DIST FIRST_VALUE LAST_VALUE LAG LEAD PERCENTILE_CONT PERCENTILE_DISC PERCENT_RANK
  BINARY_CHECKSUM CHECKSUM COMPRESS DECOMPRESS CONNECTIONPROPERTY CONTEXT_INFO
  CURRENT_REQUEST_ID CURRENT_TRANSACTION_ID ERROR_LINE ERROR_MESSAGE ERROR_NUMBER
  ERROR_PROCEDURE ERROR_SEVERITY ERROR_STATE FORMATMESSAGE GETANSINULL HOST_ID HOST_NAME
  MIN_ACTIVE_ROWVERSION NEWID NEWSEQUENTIALID ROWCOUNT_BIG SESSION_CONTEXT XACT_STATE
  CURSOR_STATUS TRIGGER_NESTLEVEL COLUMNS_UPDATED EVENTDATA UPDATE
  APP_NAME APPLOCK_MODE APPLOCK_TEST ASSEMBLYPROPERTY COL_LENGTH COL_NAME COLUMNPROPERTY
  DATABASEPROPERTYEX DATABASE_PRINCIPAL_ID DB_ID DB_NAME FILE_ID FILE_IDEX FILE_NAME
  FILEGROUP_ID FILEGROUP_NAME FILEGROUPPROPERTY FILEPROPERTY FULLTEXTCATALOGPROPERTY
  FULLTEXTSERVICEPROPERTY INDEX_COL INDEXKEY_PROPERTY INDEXPROPERTY OBJECT_DEFINITION
  OBJECT_ID OBJECT_NAME OBJECT_SCHEMA_NAME OBJECTPROPERTY OBJECTPROPERTYEX ORIGINAL_DB_NAME
  PARSENAME SCHEMA_ID SCHEMA_NAME SCOPE_IDENTITY SERVERPROPERTY STATS_DATE TYPE_ID TYPE_NAME
  TYPEPROPERTY IDENT_CURRENT IDENT_INCR IDENT_SEED IDENTITY SESSIONPROPERTY
  CURRENT_USER HAS_PERMS_BY_NAME IS_MEMBER IS_ROLEMEMBER IS_SRVROLEMEMBER LOGINPROPERTY
  ORIGINAL_LOGIN PERMISSIONS PWDCOMPARE PWDENCRYPT SESSION_USER SUSER_ID SUSER_NAME SUSER_SID
  SUSER_SNAME SYSTEM_USER USER USER_ID USER_NAME
  ISJSON JSON_VALUE JSON_QUERY JSON_MODIFY OPENJSON OPENROWSET OPENQUERY OPENDATASOURCE OPENXML
  CONTAINSTABLE FREETEXTTABLE
  HASHBYTES CRYPT_GEN_RANDOM ENCRYPTBYPASSPHRASE DECRYPTBYPASSPHRASE ENCRYPTBYKEY DECRYPTBYKEY
  DATALENGTH
`.trim().split(/\s+/));

// What the embedded engine's dialect spells differently, with the T-SQL to write instead.
const SQLITE_FUNCTIONS = {
  IFNULL: 'ISNULL', GROUP_CONCAT: 'STRING_AGG', DATETIME: 'GETDATE() or DATEADD', DATE: 'CAST(... AS date)',
  STRFTIME: 'FORMAT or CONVERT', JULIANDAY: 'DATEDIFF', SUBSTR: 'SUBSTRING', INSTR: 'CHARINDEX',
  PRINTF: 'FORMAT or CONCAT', LENGTH: 'LEN', RANDOM: 'NEWID() or RAND()', TOTAL: 'SUM',
};

// ---- parsing --------------------------------------------------------------------------------

// The grammar's keywords are upper case; the lexer sees upper case while token texts stay as
// written (the package's own case-changing stream loses them).
class UpperCaseStream {
  constructor(text) { this.s = new ANTLRInputStream(text); }
  get index() { return this.s.index; }
  get size() { return this.s.size; }
  get sourceName() { return this.s.sourceName; }
  LA(i) {
    const c = this.s.LA(i);
    return c <= 0 ? c : String.fromCodePoint(c).toUpperCase().codePointAt(0);
  }
  consume() { this.s.consume(); }
  mark() { return this.s.mark(); }
  release(m) { this.s.release(m); }
  seek(i) { this.s.seek(i); }
  getText(interval) { return this.s.getText(interval); }
  toString() { return this.s.toString(); }
}

function tokenText(t) {
  return t.type === Token.EOF ? 'end of batch' : `'${t.text}'`;
}

// ANTLR's messages name the expected tokens by the hundred; keep short lists only. The grammar
// reads a stray word as a label, so "missing ':'" means a syntax error there.
function readable(msg, offending) {
  let m = msg.replace(/'<EOF>'/g, 'end of batch').replace(/\s+/g, ' ');
  if (/^missing ':' at /.test(m) || m.startsWith('no viable alternative'))
    return offending ? `syntax error at ${tokenText(offending)}` : m;
  m = m.replace(/ expecting \{([^}]*)\}/, (all, list) => (list.split(', ').length <= 6 ? ` expecting one of ${list}` : ''));
  m = m.replace(/ expecting ':'$/, '');
  m = m.replace(/^(mismatched|extraneous) input /, 'unexpected ');
  m = m.replace(/^token recognition error at: /, 'unexpected character ');
  return m;
}

const KEYWORDS = `SELECT FROM WHERE UPDATE INSERT DELETE INTO VALUES ORDER GROUP HAVING JOIN INNER OUTER
  LEFT RIGHT BEGIN END DECLARE EXEC EXECUTE CREATE ALTER PROCEDURE FUNCTION TABLE VIEW RETURN
  RETURNS THROW COMMIT ROLLBACK TRAN TRANSACTION WHILE ELSE EXISTS BETWEEN UNION DISTINCT
  NOCOUNT OUTPUT CATCH MERGE MATCHED COLLATE CONSTRAINT PRIMARY DEFAULT AND NOT NULL CASE WHEN THEN`.split(/\s+/);

// Damerau-Levenshtein distance of at most one.
function nearlySame(a, b) {
  if (a === b || Math.abs(a.length - b.length) > 1)
    return false;
  let i = 0;
  while (i < a.length && a[i] === b[i])
    i++;
  const rest = (x, y) => a.slice(x) === b.slice(y);
  return rest(i + 1, i + 1) || rest(i + 1, i) || rest(i, i + 1) || (a[i] === b[i + 1] && a[i + 1] === b[i] && rest(i + 2, i + 2));
}

// A word next to a syntax error that is one letter off a keyword is most likely the fault.
function misspelling(tokens, offending) {
  for (let i = offending.tokenIndex; i >= 0 && i > offending.tokenIndex - 4; i--) {
    const t = tokens.get(i);
    if (t.type !== TSqlLexer.ID || t.text.length < 3)
      continue;
    const kw = KEYWORDS.find((k) => nearlySame(up(t.text), k));
    if (kw)
      return ` (${t.text}: misspelled ${kw}?)`;
  }
  return '';
}

// BEGIN (not of a transaction) and CASE each want an END.
function unclosedBlocks(tokens) {
  const words = tokens.filter((t) => t.channel === Token.DEFAULT_CHANNEL && t.type !== Token.EOF).map((t) => up(t.text));
  let open = 0;
  words.forEach((w, i) => {
    if ((w === 'BEGIN' && !['TRAN', 'TRANSACTION', 'DISTRIBUTED'].includes(words[i + 1])) || w === 'CASE')
      open++;
    else if (w === 'END')
      open--;
  });
  return open;
}

// Parses one batch: fast SLL first, the full LL prediction only for text that needs it
// (and for the error messages).
function parseBatch(text) {
  const errors = [];
  const listener = {
    syntaxError: (recognizer, offending, line, col, msg) => {
      // What follows the first error of a batch is mostly the parser losing its way.
      if (errors.some((e) => e.syntax))
        return;
      const syntax = recognizer instanceof G.TSqlParser;
      const hint = syntax && offending ? misspelling(recognizer.inputStream, offending) : '';
      errors.push({ line, col: col + 1, msg: readable(msg, offending) + hint, syntax, atEnd: !!offending && offending.type === Token.EOF });
    },
  };
  const lexer = new TSqlLexer(new UpperCaseStream(text));
  lexer.removeErrorListeners();
  lexer.addErrorListener(listener);
  const tokens = new CommonTokenStream(lexer);
  const parser = new G.TSqlParser(tokens);
  parser.removeErrorListeners();
  parser.interpreter.setPredictionMode(PredictionMode.SLL);
  parser.errorHandler = new BailErrorStrategy();
  let tree;
  try {
    tree = parser.tsql_file();
  } catch (e) {
    parser.reset();
    parser.interpreter.setPredictionMode(PredictionMode.LL);
    parser.errorHandler = new DefaultErrorStrategy();
    parser.addErrorListener(listener);
    tree = parser.tsql_file();
  }
  tokens.fill();
  const all = tokens.getTokens();
  const atEnd = errors.find((e) => e.atEnd);
  if (atEnd && unclosedBlocks(all) > 0)
    atEnd.msg += ' (a BEGIN without its END?)';
  return { tree, tokens: all, errors };
}

// sqlcmd variables ($(ERP_DATABASE)) become bracketed names of the same length, as the
// installer puts a quoted name there.
function withoutSqlcmdVariables(text) {
  return text.replace(/\$\((\w+)\)/g, (all, name) => `[${name}] `);
}

// Splits a file's text into batches on lines holding only GO; line numbers stay the file's.
function batchesOf(text) {
  const lines = text.replace(/^\uFEFF/, '').split(/\r?\n/);
  const batches = [];
  let start = 0;
  let buf = [];
  const flush = () => {
    if (buf.join('').trim())
      batches.push({ text: buf.join('\n'), firstLine: start + 1 });
    buf = [];
  };
  lines.forEach((l, i) => {
    if (/^\s*GO\s*$/i.test(l)) {
      flush();
      start = i + 1;
    } else {
      buf.push(l);
    }
  });
  flush();
  return { lines, batches };
}

// ---- tree helpers ---------------------------------------------------------------------------

function* walk(node) {
  yield node;
  for (let i = 0; i < node.childCount; i++)
    yield* walk(node.getChild(i));
}

function ofType(node, type) {
  return [...walk(node)].filter((n) => n instanceof type);
}

function hasAncestor(node, type, stop) {
  for (let p = node.parent; p && p !== stop; p = p.parent)
    if (p instanceof type)
      return true;
  return false;
}

function unquote(id) {
  if (/^\[.*\]$/s.test(id))
    return id.slice(1, -1).replace(/\]\]/g, ']');
  if (/^".*"$/s.test(id))
    return id.slice(1, -1).replace(/""/g, '"');
  return id;
}

function unquoteString(s) {
  return s.replace(/^N?'/i, '').replace(/'$/, '').replace(/''/g, "'");
}

const up = (s) => s.toUpperCase();

// The source text of a node of one batch (contexts keep no text of their own).
function makeSource(text) {
  const of = (n) => {
    if (n.symbol)
      return text.slice(n.symbol.startIndex, n.symbol.stopIndex + 1);
    if (!n.start || !n.stop || n.stop.stopIndex < n.start.startIndex)
      return '';
    return text.slice(n.start.startIndex, n.stop.stopIndex + 1);
  };
  return of;
}

// Name parts of a dotted name node (ids in order, unquoted).
function nameParts(node, src) {
  return src(node).split(/\s*\.\s*/).map((p) => unquote(p.trim()));
}

// ---- select lists ---------------------------------------------------------------------------

// The leftmost SELECT of a query expression (the one that names a UNION's columns).
function firstSpecification(queryExpression) {
  for (const n of walk(queryExpression))
    if (n instanceof G.Query_specificationContext)
      return n;
  return null;
}

function aliasName(aliasCtx, src) {
  const id = aliasCtx.id();
  return id ? unquote(src(id)) : unquoteString(src(aliasCtx));
}

// What each element of a select list returns: {name} (null when it has none), {star, table},
// or {assign} for SELECT @v = ... elements.
function selectItems(spec, src) {
  const items = [];
  const list = spec.select_list();
  for (let i = 0; i < list.childCount; i++) {
    const e = list.getChild(i);
    if (!(e instanceof G.Select_list_elemContext))
      continue;
    const at = e.start;
    if (e.asterisk()) {
      const t = e.asterisk().table_name();
      items.push({ star: true, table: t ? nameParts(t, src).pop() : null, at });
    } else if (e.LOCAL_ID()) {
      items.push({ assign: true, at });
    } else if (e.column_elem()) {
      const c = e.column_elem();
      if (c.as_column_alias())
        items.push({ name: aliasName(c.as_column_alias().column_alias(), src), at });
      else if (c.full_column_name())
        items.push({ name: nameParts(c.full_column_name(), src).pop(), at });
      else
        items.push({ name: null, at });
    } else if (e.expression_elem()) {
      const x = e.expression_elem();
      if (x.column_alias())
        items.push({ name: aliasName(x.column_alias(), src), at });
      else if (x.as_column_alias())
        items.push({ name: aliasName(x.as_column_alias().column_alias(), src), at });
      else
        items.push({ name: null, at });
    } else {
      items.push({ name: null, at });
    }
  }
  return items;
}

// A SELECT statement that sends rows to the caller (not SELECT @v = ..., not SELECT ... INTO,
// not a cursor's query).
function returnsRows(standalone, src) {
  if (hasAncestor(standalone, G.Declare_cursorContext))
    return null;
  const spec = firstSpecification(standalone.select_statement().query_expression());
  if (!spec || spec.INTO())
    return null;
  const items = selectItems(spec, src);
  if (items.some((i) => i.assign))
    return null;
  return items;
}

// ---- definitions of the kit -----------------------------------------------------------------

class Catalog {
  constructor() {
    this.procedures = [];
    this.functions = [];
    // By upper-case name: {name, columns: [...] | null (unknown), resolve}. Views and synonyms
    // resolve on first use, when every file has given its tables.
    this.tables = new Map();
    this.views = new Map();
    this.synonyms = new Map();
  }

  table(name) {
    const k = up(name);
    const t = this.tables.get(k) || this.views.get(k) || this.synonyms.get(k);
    if (t && t.resolve) {
      const r = t.resolve;
      t.resolve = null; // a view that reaches itself stays unknown
      t.columns = r();
    }
    return t;
  }

  addTable(name, columns) {
    const t = this.tables.get(up(name));
    if (t)
      t.columns.push(...columns.filter((c) => !t.columns.some((x) => up(x) === up(c))));
    else
      this.tables.set(up(name), { name, columns: [...columns] });
  }

  hasFunction(name) {
    return this.functions.some((f) => up(f.name) === up(name));
  }

  procedure(name) {
    return this.procedures.find((p) => up(p.name) === up(name));
  }

  toJSON() {
    const tables = {};
    const keys = new Set([...this.tables.keys(), ...this.views.keys(), ...this.synonyms.keys()]);
    for (const key of [...keys].sort()) {
      const t = this.table(key);
      tables[t.name] = t.columns || [];
    }
    return { procedures: this.procedures, functions: this.functions, tables };
  }
}

function parametersOf(params, src) {
  return params.map((p) => ({
    name: src(p.LOCAL_ID()).replace(/^@/, ''),
    type: src(p.data_type()).replace(/\s+/g, ' '),
    output: !!(p.OUT() || p.OUTPUT()),
    default: p.default_value() ? src(p.default_value()) : null,
  }));
}

// The columns a query's select list returns, '*' expanded from the tables it reads.
function queryColumns(spec, src, catalog) {
  if (!spec)
    return null;
  const sources = tableSources(spec, src);
  const cols = [];
  for (const item of selectItems(spec, src)) {
    if (item.star) {
      const reads = item.table ? sources.filter((s) => up(s.alias || s.name) === up(item.table) || up(s.name) === up(item.table)) : sources;
      for (const s of reads) {
        const t = s.name && !s.derived ? catalog.table(s.name) : undefined;
        if (!t || !t.columns)
          return null;
        cols.push(...t.columns);
      }
    } else if (item.name) {
      cols.push(item.name);
    }
  }
  return cols;
}

// Table sources of one SELECT: [{name, alias, derived}].
function tableSources(spec, src) {
  const out = [];
  const from = spec.table_sources ? spec.table_sources() : null;
  if (!from)
    return out;
  for (const item of walk(from)) {
    if (!(item instanceof G.Table_source_itemContext))
      continue;
    if (hasAncestor(item, G.SubqueryContext, from))
      continue;
    const alias = item.as_table_alias() ? unquote(src(item.as_table_alias().table_alias())) : null;
    if (item.table_name_with_hint())
      out.push({ name: nameParts(item.table_name_with_hint().table_name(), src).pop(), alias });
    else
      out.push({ name: null, alias, derived: true });
  }
  return out;
}

function collectDefinitions(parsed, catalog, file, src) {
  for (const n of walk(parsed.tree)) {
    if (n instanceof G.Create_or_alter_procedureContext) {
      catalog.procedures.push({
        name: nameParts(n.func_proc_name_schema(), src).pop(),
        file,
        line: n.start.line + parsed.firstLine - 1,
        parameters: parametersOf(n.procedure_param(), src),
        resultColumns: [],
      });
    } else if (n instanceof G.Create_or_alter_functionContext) {
      const parts = nameParts(n.func_proc_name_schema(), src);
      catalog.functions.push({
        name: parts.pop(),
        schema: parts.pop() || null,
        file,
        line: n.start.line + parsed.firstLine - 1,
        parameters: parametersOf(n.procedure_param(), src),
      });
    } else if (n instanceof G.Create_tableContext) {
      const name = nameParts(n.table_name(), src).pop();
      if (name.startsWith('#'))
        continue;
      const cols = ofType(n, G.Column_definitionContext).map((c) => unquote(src(c.id(0))));
      catalog.addTable(name, cols);
    } else if (n instanceof G.Alter_tableContext) {
      const name = nameParts(n.table_name(0), src).pop();
      const cols = ofType(n, G.Column_definitionContext).map((c) => unquote(src(c.id(0))));
      if (cols.length && catalog.tables.has(up(name)))
        catalog.addTable(name, cols);
    } else if (n instanceof G.Create_viewContext) {
      const name = nameParts(n.simple_name(), src).pop();
      const named = n.column_name_list();
      const spec = firstSpecification(n.select_statement_standalone().select_statement().query_expression());
      catalog.views.set(up(name), {
        name,
        columns: null,
        resolve: named ? () => named.id().map((i) => unquote(src(i))) : () => queryColumns(spec, src, catalog),
      });
    } else if (n instanceof G.Create_synonymContext) {
      // The ERP object of the same name in the optional ERP tables file gives the columns.
      const ids = n.id().map((i) => unquote(src(i)));
      const name = n._synonym_name ? unquote(src(n._synonym_name)) : ids[1];
      const target = ids[ids.length - 1];
      catalog.synonyms.set(up(name), {
        name,
        columns: null,
        resolve: () => {
          const t = catalog.tables.get(up(target)) || catalog.views.get(up(target));
          return t && t !== catalog.synonyms.get(up(name)) ? catalog.table(target).columns : null;
        },
      });
    }
  }
}

// ---- checks ---------------------------------------------------------------------------------

function checkFunctions(parsed, catalog, report, src) {
  for (const n of walk(parsed.tree)) {
    if (!(n instanceof G.SCALAR_FUNCTIONContext))
      continue;
    const nameCtx = n.scalar_function_name();
    const parts = nameParts(nameCtx, src);
    const name = parts[parts.length - 1];
    let known;
    if (parts.length === 1)
      known = BUILTINS.has(up(name));
    else if (parts.length === 2 && up(parts[0]) === 'DBO')
      known = catalog.hasFunction(name);
    else
      known = false;
    if (!known) {
      const hint = parts.length === 1 && SQLITE_FUNCTIONS[up(name)] ? ` (SQLite; use ${SQLITE_FUNCTIONS[up(name)]})` : '';
      report(n.start, `unknown function ${src(nameCtx)}${hint}`);
    }
  }
}

function checkHeaders(parsed, lines, catalog, report, src) {
  for (const proc of ofType(parsed.tree, G.Create_or_alter_procedureContext)) {
    const name = nameParts(proc.func_proc_name_schema(), src).pop();
    const line = proc.start.line + parsed.firstLine - 1;
    const header = /^\s*--\s*Result columns:\s*(.*?)\s*$/i.exec(lines[line - 2] || '');
    const entry = catalog.procedures.find((p) => p.line === line && up(p.name) === up(name));
    if (!header) {
      report(proc.start, `${name}: no "-- Result columns: ..." line directly above the procedure`);
      continue;
    }
    const declared = /^\(none\)$/i.test(header[1]) ? [] : header[1].split(',').map((c) => c.trim());
    if (entry)
      entry.resultColumns = declared;
    const headerAt = { line: line - 1 - parsed.firstLine + 1, charPositionInLine: 0 };
    if (declared.some((c) => !c)) {
      report(headerAt, `${name}: empty column name in the result header`);
      continue;
    }
    const selects = ofType(proc, G.Select_statement_standaloneContext)
      .map((s) => ({ s, items: returnsRows(s, src) }))
      .filter((x) => x.items);
    const last = selects[selects.length - 1];
    const returned = [];
    if (last) {
      let bad = false;
      last.items.forEach((item, i) => {
        if (item.star) {
          report(item.at, `${name}: * in the final SELECT; name the result columns`);
          bad = true;
        } else if (!item.name) {
          report(item.at, `${name}: result column ${i + 1} of the final SELECT has no name`);
          bad = true;
        }
        returned.push(item.name || '?');
      });
      if (bad)
        continue;
    }
    const same = declared.length === returned.length && declared.every((c, i) => up(c) === up(returned[i]));
    if (same)
      continue;
    if (!last) {
      report(headerAt, `${name}: the header says ${declared.join(', ')} but no SELECT returns rows`);
      continue;
    }
    const select = `the final SELECT (line ${last.s.start.line + parsed.firstLine - 1})`;
    if (declared.length <= 8 && returned.length <= 8) {
      report(headerAt, `${name}: the header says ${declared.length ? declared.join(', ') : '(none)'} but ${select} returns ${returned.join(', ')}`);
      continue;
    }
    // Long lists: name the first place they part.
    const i = declared.findIndex((c, k) => k >= returned.length || up(c) !== up(returned[k]));
    const at = i < 0 ? returned.length : i;
    report(headerAt, `${name}: the header names ${declared.length} columns, ${select} returns ${returned.length}; `
      + `column ${at + 1} is ${declared[at] || '(none)'} in the header, ${returned[at] || '(none)'} in the SELECT`);
  }
}

// SQLite forms the T-SQL grammar might take for something else (or that it reports poorly).
function checkSqliteForms(tokens, report) {
  const real = tokens.filter((t) => t.channel === Token.DEFAULT_CHANNEL && t.type !== Token.EOF);
  real.forEach((t, i) => {
    const u = up(t.text);
    const next = real[i + 1];
    if (u === 'LIMIT')
      report(t, 'LIMIT is SQLite; use TOP');
    else if (t.text === '||')
      report(t, '|| is SQLite; use + (or CONCAT)');
    else if (u === 'INSERT' && next && up(next.text) === 'OR')
      report(t, 'INSERT OR ... is SQLite; use IF EXISTS ... UPDATE ... ELSE INSERT, or MERGE');
    else if (u === 'REPLACE' && next && up(next.text) === 'INTO')
      report(t, 'REPLACE INTO is SQLite; use IF EXISTS ... UPDATE ... ELSE INSERT, or MERGE');
    else if (u === 'NOCASE' || u === 'AUTOINCREMENT' || u === 'PRAGMA' || u === 'GLOB')
      report(t, `${t.text} is SQLite`);
  });
}

// Placeholders ":name" become variables "@name" of the same length; literals, quoted names
// and comments are left alone.
function withVariables(text) {
  let out = '';
  for (let i = 0; i < text.length;) {
    const c = text[i];
    const rest = text.slice(i);
    let m;
    if (c === "'" ) {
      m = /^'(?:[^']|'')*'?/.exec(rest);
    } else if (c === '[') {
      m = /^\[(?:[^\]]|\]\])*\]?/.exec(rest);
    } else if (rest.startsWith('--')) {
      m = /^--[^\n]*/.exec(rest);
    } else if (rest.startsWith('/*')) {
      m = /^\/\*[\s\S]*?(\*\/|$)/.exec(rest);
    } else if (c === ':' && /^:[A-Za-z_]/.test(rest) && !/[\w:@]/.test(text[i - 1] || '')) {
      out += '@';
      i += 1;
      continue;
    }
    const piece = m ? m[0] : c;
    out += piece;
    i += piece.length;
  }
  return out;
}

// The date part of DATEADD(dd, ...) where the grammar reads the call as any function's.
function isDatePart(column, src) {
  const expr = column.parent;
  const list = expr && expr.parent;
  const call = list && list.parent;
  return expr instanceof G.ExpressionContext && list instanceof G.Expression_listContext && list.getChild(0) === expr
    && call instanceof G.SCALAR_FUNCTIONContext
    && ['DATEADD', 'DATEDIFF', 'DATEDIFF_BIG', 'DATEPART', 'DATENAME'].includes(up(src(call.scalar_function_name())));
}

// Table and column names of one statement against the kit's DDL (best effort).
function checkNames(parsed, catalog, report, src) {
  const tree = parsed.tree;
  const ctes = new Set(ofType(tree, G.Common_table_expressionContext).map((c) => up(unquote(src(c.id())))));
  const sources = []; // {name, alias, table (catalog entry) | null}
  const unknownColumns = { any: false };

  const addSource = (nameNode, alias) => {
    const parts = nameParts(nameNode, src);
    const name = parts[parts.length - 1];
    if (name.startsWith('#') || name.startsWith('@')) {
      sources.push({ name, alias, table: null });
      unknownColumns.any = true;
      return;
    }
    if (ctes.has(up(name))) {
      sources.push({ name, alias, table: null });
      unknownColumns.any = true;
      return;
    }
    const t = catalog.table(name);
    if (!t) {
      report(nameNode.start, `unknown table or view ${src(nameNode)}`);
      unknownColumns.any = true;
    } else if (!t.columns) {
      unknownColumns.any = true;
    }
    sources.push({ name, alias, table: t || null });
  };

  // Sources first: UPDATE x ... FROM t x names its target by an alias.
  const nodes = [...walk(tree)];
  const targets = nodes.filter((n) => n instanceof G.Ddl_objectContext);
  for (const n of nodes.filter((x) => !(x instanceof G.Ddl_objectContext)).concat(targets)) {
    if (n instanceof G.Table_source_itemContext) {
      const alias = n.as_table_alias() ? unquote(src(n.as_table_alias().table_alias())) : null;
      if (n.table_name_with_hint()) {
        addSource(n.table_name_with_hint().table_name(), alias);
      } else if (n.full_table_name()) {
        addSource(n.full_table_name(), alias);
      } else {
        sources.push({ name: null, alias, table: null });
        unknownColumns.any = true;
      }
    } else if (n instanceof G.Ddl_objectContext && n.full_table_name()) {
      const alias = n.parent instanceof G.Merge_statementContext && n.parent.as_table_alias()
        ? unquote(src(n.parent.as_table_alias().table_alias())) : null;
      const name = nameParts(n.full_table_name(), src).pop();
      if (sources.some((s) => s.alias && up(s.alias) === up(name)))
        continue;
      addSource(n.full_table_name(), alias);
    }
  }
  const selectAliases = new Set();
  for (const e of ofType(tree, G.Column_aliasContext))
    selectAliases.add(up(aliasName(e, src)));

  const hasColumn = (t, c) => t.columns.some((x) => up(x) === up(c));
  const byQualifier = (q) => sources.find((s) => s.alias && up(s.alias) === up(q))
    || sources.find((s) => !s.alias && s.name && up(s.name) === up(q))
    || sources.find((s) => s.name && up(s.name) === up(q));

  const checkColumn = (node, parts) => {
    const column = parts[parts.length - 1];
    if (parts.length >= 2) {
      const s = byQualifier(parts[parts.length - 2]);
      if (!s) {
        report(node.start, `${parts.join('.')}: no table or alias ${parts[parts.length - 2]} in the statement`);
        return;
      }
      if (s.table && s.table.columns && !hasColumn(s.table, column))
        report(node.start, `unknown column ${column} in ${s.table.name}`);
      return;
    }
    if (selectAliases.has(up(column)) || unknownColumns.any)
      return;
    const tables = sources.filter((s) => s.table && s.table.columns);
    if (tables.length && !tables.some((s) => hasColumn(s.table, column)))
      report(node.start, `unknown column ${column} (not in ${[...new Set(tables.map((s) => s.table.name))].join(', ')})`);
  };

  for (const n of walk(tree)) {
    if (n instanceof G.Full_column_nameContext) {
      if (!isDatePart(n, src))
        checkColumn(n, nameParts(n, src));
    } else if (n instanceof G.Insert_column_idContext) {
      const insert = n.parent && n.parent.parent;
      const target = insert instanceof G.Insert_statementContext && insert.ddl_object() && insert.ddl_object().full_table_name();
      const column = unquote(src(n.id(n.id().length - 1)));
      if (target) {
        const s = byQualifier(nameParts(target, src).pop());
        if (s && s.table && s.table.columns && !hasColumn(s.table, column))
          report(n.start, `unknown column ${column} in ${s.table.name}`);
      }
    }
  }
}

// EXEC of a procedure the kit does not create, or with arguments it does not take.
function checkCalls(parsed, catalog, report, src) {
  for (const n of walk(parsed.tree)) {
    if (!(n instanceof G.Execute_bodyContext || n instanceof G.Execute_body_batchContext))
      continue;
    const nameNode = n.func_proc_name_server_database_schema && n.func_proc_name_server_database_schema();
    if (!nameNode)
      continue;
    const name = nameParts(nameNode, src).pop();
    const proc = catalog.procedure(name);
    if (!proc) {
      if (!catalog.synonyms.has(up(name)))
        report(nameNode.start, `unknown procedure ${src(nameNode)}`);
      continue;
    }
    const args = ofType(n, G.Execute_statement_arg_unnamedContext).length;
    const named = ofType(n, G.Execute_statement_arg_namedContext).map((a) => up(src(a.getChild(0)).replace(/^@/, '')));
    if (args > proc.parameters.length)
      report(nameNode.start, `${name} takes ${proc.parameters.length} parameters, given ${args}`);
    for (const a of named)
      if (!proc.parameters.some((p) => up(p.name) === a))
        report(nameNode.start, `${name} has no parameter @${a}`);
    proc.parameters.forEach((p, i) => {
      if (i >= args && p.default === null && !p.output && !named.includes(up(p.name)))
        report(nameNode.start, `${name}: parameter @${p.name} has no default and is not given`);
    });
  }
}

// ---- the command ----------------------------------------------------------------------------

function usage(msg) {
  if (msg)
    process.stderr.write(`check.js: ${msg}\n`);
  process.stderr.write('usage: check.js [--kit DIR] [--statements FILE.json] [--catalog OUT.json] [FILES...]\n');
  process.exit(2);
}

function sqlFilesUnder(dir) {
  const out = [];
  for (const e of fs.readdirSync(dir, { withFileTypes: true }).sort((a, b) => (a.name < b.name ? -1 : 1))) {
    const p = path.join(dir, e.name);
    if (e.isDirectory())
      out.push(...sqlFilesUnder(p));
    else if (e.isFile() && e.name.toLowerCase().endsWith('.sql'))
      out.push(p);
  }
  return out;
}

function main(argv) {
  let kit = null;
  let statements = null;
  let catalogOut = null;
  const files = [];
  for (let i = 0; i < argv.length; i++) {
    const a = argv[i];
    const value = () => {
      if (i + 1 >= argv.length)
        usage(`${a} needs a value`);
      return argv[++i];
    };
    if (a === '--kit')
      kit = value();
    else if (a === '--statements')
      statements = value();
    else if (a === '--catalog')
      catalogOut = value();
    else if (a === '--help' || a === '-h')
      usage();
    else if (a.startsWith('--'))
      usage(`unknown option ${a}`);
    else
      files.push(a);
  }
  if (!files.length && !statements && !catalogOut)
    usage('nothing to check');
  if (kit && !(fs.existsSync(kit) && fs.statSync(kit).isDirectory()))
    usage(`no folder ${kit}`);
  for (const f of files.concat(statements ? [statements] : []))
    if (!fs.existsSync(f))
      usage(`no file ${f}`);

  const problems = [];
  const catalog = new Catalog();

  // Every file is parsed once; the kit's files give definitions even when not checked.
  const checked = new Set(files.map((f) => path.resolve(f)));
  const all = [...files];
  if (kit)
    for (const f of sqlFilesUnder(kit))
      if (!checked.has(path.resolve(f)) && !all.some((x) => path.resolve(x) === path.resolve(f)))
        all.push(f);

  const parsedFiles = all.map((file) => {
    const { lines, batches } = batchesOf(withoutSqlcmdVariables(fs.readFileSync(file, 'utf8')));
    const parsed = batches.map((b) => Object.assign(parseBatch(b.text), { firstLine: b.firstLine, text: b.text }));
    return { file, lines, parsed, check: checked.has(path.resolve(file)) };
  });
  for (const f of parsedFiles)
    for (const p of f.parsed)
      collectDefinitions(p, catalog, f.file, makeSource(p.text));

  parsedFiles.forEach((f, fileIndex) => {
    if (!f.check) {
      if (f.parsed.some((p) => p.errors.length))
        process.stderr.write(`note: ${f.file} does not parse; names it defines may be missing\n`);
      return;
    }
    for (const p of f.parsed) {
      const at = (line, col, msg) => problems.push({ order: [fileIndex, line, col], text: `${f.file}:${line}:${col}: ${msg}` });
      const report = (token, msg) => at(token.line + p.firstLine - 1, token.charPositionInLine + 1, msg);
      for (const e of p.errors)
        at(e.line + p.firstLine - 1, e.col, e.msg);
      const src = makeSource(p.text);
      checkFunctions(p, catalog, report, src);
      checkHeaders(p, f.lines, catalog, report, src);
    }
  });

  if (statements) {
    let texts;
    try {
      texts = JSON.parse(fs.readFileSync(statements, 'utf8'));
    } catch (e) {
      usage(`${statements}: ${e.message}`);
    }
    if (!Array.isArray(texts) || texts.some((t) => typeof t !== 'string'))
      usage(`${statements}: not an array of texts`);
    texts.forEach((raw, i) => {
      const text = withVariables(raw);
      const first = raw.split('\n')[0].trim();
      const p = Object.assign(parseBatch(text), { firstLine: 1, text });
      const report = (token, msg) => problems.push({
        order: [parsedFiles.length + i, token.line, token.charPositionInLine + 1],
        text: `statement ${i + 1}:${token.line}:${token.charPositionInLine + 1}: ${msg}  [${first}]`,
      });
      const src = makeSource(text);
      checkSqliteForms(p.tokens, report);
      for (const e of p.errors)
        report({ line: e.line, charPositionInLine: e.col - 1 }, e.msg);
      checkFunctions(p, catalog, report, src);
      if (kit && !p.errors.length) {
        checkNames(p, catalog, report, src);
        checkCalls(p, catalog, report, src);
      }
    });
  }

  if (catalogOut)
    fs.writeFileSync(catalogOut, JSON.stringify(catalog, null, 2) + '\n');

  const before = (a, b) => a.order.findIndex((x, i) => x !== b.order[i]);
  problems.sort((a, b) => {
    const i = before(a, b);
    return i < 0 ? 0 : a.order[i] - b.order[i];
  });
  for (const p of problems)
    process.stdout.write(`${p.text}\n`);
  return problems.length ? 1 : 0;
}

if (require.main === module) {
  try {
    process.exitCode = main(process.argv.slice(2));
  } catch (e) {
    // Not to be taken for a refusal (1) or a usage error (2).
    process.stderr.write(`check.js: internal error: ${e.stack}\n`);
    process.exitCode = 3;
  }
}

module.exports = { main, batchesOf, withVariables, BUILTINS };
