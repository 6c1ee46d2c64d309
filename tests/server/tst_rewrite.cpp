#include "SqlText.h"
#include "TsqlRewrite.h"

#include <QtTest>

namespace {

QString describe(const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("NULL");
    if (v.typeId() == QMetaType::QString)
        return sqlQuote(v.toString());
    if (v.typeId() == QMetaType::LongLong)
        return QStringLiteral("int:") + v.toString();
    if (v.typeId() == QMetaType::Double)
        return QStringLiteral("float:") + v.toString();
    return QStringLiteral("?") + QString::fromLatin1(v.typeName());
}

// "name(@P=:x, 'text', int:3 OUTPUT)", or "-" when the text is not a call.
QString describe(const std::optional<ExecCall> &call)
{
    if (!call)
        return QStringLiteral("-");
    QStringList args;
    for (const ExecArgument &a : call->arguments) {
        QString s = a.parameter.isEmpty() ? QString() : a.parameter + QLatin1Char('=');
        s += a.placeholder.isEmpty() ? describe(a.literal) : QLatin1Char(':') + a.placeholder;
        if (a.output)
            s += QStringLiteral(" OUTPUT");
        args << s;
    }
    return call->procedure + QLatin1Char('(') + args.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QStringList sortedNames(const QStringList &texts)
{
    QStringList names;
    for (const QString &t : texts)
        for (const QString &n : placeholderNames(t))
            if (!names.contains(n, Qt::CaseInsensitive))
                names << n;
    names.sort(Qt::CaseInsensitive);
    return names;
}

} // namespace

class TestRewrite : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rewrite_data()
    {
        QTest::addColumn<QString>("tsql");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("WITH(NOLOCK) glued to the table")
            << QStringLiteral("SELECT STHAR_SIPNUM FROM TBLSTHAR WITH(NOLOCK) WHERE STHAR_FTIRSIP='3'  AND  FISNO=:FISNO AND "
                              "STHAR_CARIKOD=:STHAR_CARIKOD GROUP BY STHAR_SIPNUM ORDER BY STHAR_SIPNUM ")
            << QStringList{QStringLiteral("SELECT STHAR_SIPNUM FROM TBLSTHAR WHERE STHAR_FTIRSIP='3'  AND  FISNO=:FISNO AND "
                                          "STHAR_CARIKOD=:STHAR_CARIKOD GROUP BY STHAR_SIPNUM ORDER BY STHAR_SIPNUM ")};
        QTest::newRow("WITH (NOLOCK) at a line end")
            << QStringLiteral("SELECT  TBLSTHAR.STOK_KODU,STOK_ADI,STHAR_GCMIK*STHAR_BF AS BRUT_TUTAR\n"
                              "        FROM VW_LISTE,TBLSTHAR WITH (NOLOCK) \nWHERE TBLSTHAR.STHAR_FTIRSIP =:FTIRSIP\n"
                              "ORDER BY TBLSTHAR.SIRA ")
            << QStringList{QStringLiteral("SELECT  TBLSTHAR.STOK_KODU,STOK_ADI,STHAR_GCMIK*STHAR_BF AS BRUT_TUTAR\n"
                                          "        FROM VW_LISTE,TBLSTHAR \nWHERE TBLSTHAR.STHAR_FTIRSIP =:FTIRSIP\n"
                                          "ORDER BY TBLSTHAR.SIRA ")};
        QTest::newRow("hints in any case, old form, several hints")
            << QStringLiteral("select * from tbl with ( nolock ) join t2 x (NOLOCK) on 1=1 join t3 WITH (ROWLOCK, UPDLOCK) on 2=2")
            << QStringList{QStringLiteral("select * from tbl join t2 x on 1=1 join t3 on 2=2")};
        QTest::newRow("dbo prefixes, ISNULL and a concatenation")
            << QStringLiteral("SELECT     dbo.TBLFATUIRS.FATIRS_NO, ISNULL(dbo.TBLCASABIT.CARI_ILCE, '') + ' / ' + "
                              "ISNULL(dbo.TBLCASABIT.CARI_IL, '') AS CARI_ILILCE FROM dbo.TBLFATUIRS WITH(NOLOCK) "
                              "LEFT OUTER JOIN dbo.TBLCASABIT WITH(NOLOCK) ON dbo.TBLFATUIRS.CARI_KODU = dbo.TBLCASABIT.CARI_KOD "
                              "WHERE     (dbo.TBLFATUIRS.FTIRSIP = '3') AND FATIRS_NO=:FATIRS_NO AND CARI_KODU=:CARI_KODU")
            << QStringList{QStringLiteral("SELECT     TBLFATUIRS.FATIRS_NO, IFNULL(TBLCASABIT.CARI_ILCE, '') || ' / ' || "
                                          "IFNULL(TBLCASABIT.CARI_IL, '') AS CARI_ILILCE FROM TBLFATUIRS "
                                          "LEFT OUTER JOIN TBLCASABIT ON TBLFATUIRS.CARI_KODU = TBLCASABIT.CARI_KOD "
                                          "WHERE     (TBLFATUIRS.FTIRSIP = '3') AND FATIRS_NO=:FATIRS_NO AND CARI_KODU=:CARI_KODU")};
        QTest::newRow("dbo function and a numeric minus")
            << QStringLiteral("SELECT TB_CARISABIT.CARI_KOD,dbo.af_EBelge(FATIRS_NO,TB_CARISABIT.CARI_KOD) as EBELGEMI,\n"
                              "TB_CARISABIT.ILCE,dbo.TBLFATUIRS.GENELTOPLAM - dbo.TBLFATUIRS.KDV AS ARATOPLAM,TBLFATUIRS.* "
                              "FROM TBLFATUIRS,TB_CARISABIT ")
            << QStringList{QStringLiteral("SELECT TB_CARISABIT.CARI_KOD,af_EBelge(FATIRS_NO,TB_CARISABIT.CARI_KOD) as EBELGEMI,\n"
                                          "TB_CARISABIT.ILCE,TBLFATUIRS.GENELTOPLAM - TBLFATUIRS.KDV AS ARATOPLAM,TBLFATUIRS.* "
                                          "FROM TBLFATUIRS,TB_CARISABIT ")};
        QTest::newRow("bracketed dbo")
            << QStringLiteral("SELECT * FROM [dbo].[TBLCASABIT]") << QStringList{QStringLiteral("SELECT * FROM [TBLCASABIT]")};
        QTest::newRow("literals and comments stay as written")
            << QStringLiteral("select * from VW_CARI where 1=1 and dbo.af_EngChange(CARI_ISIM,'') LIKE "
                              "dbo.af_EngChange('%dbo.x WITH(NOLOCK); TOP 5 + ''a''%','') -- dbo.y; WITH(NOLOCK)")
            << QStringList{QStringLiteral("select * from VW_CARI where 1=1 and af_EngChange(CARI_ISIM,'') LIKE "
                                          "af_EngChange('%dbo.x WITH(NOLOCK); TOP 5 + ''a''%','') -- dbo.y; WITH(NOLOCK)")};
        QTest::newRow("placeholders named like keywords")
            << QStringLiteral("SELECT :dbo, :TOP FROM X WHERE Y = :NOLOCK")
            << QStringList{QStringLiteral("SELECT :dbo, :TOP FROM X WHERE Y = :NOLOCK")};
        QTest::newRow("banner date parts")
            << QStringLiteral("SELECT Count(*) FROM TB_BANNER WHERE BASLAMA_ZAMANI <=GETDATE() \n"
                              "AND BITIS_ZAMANI>=DATEADD(dd, 0, DATEDIFF(dd, 0, GETDATE())) AND KONUM =:KONUM")
            << QStringList{QStringLiteral("SELECT Count(*) FROM TB_BANNER WHERE BASLAMA_ZAMANI <=GETDATE() \n"
                                          "AND BITIS_ZAMANI>=DATEADD('dd', 0, DATEDIFF('dd', 0, GETDATE())) AND KONUM =:KONUM")};
        QTest::newRow("CAST AS BIT")
            << QStringLiteral("select CAST((CASE WHEN ISNULL(TB_CARISABIT.KOSUL_KODU,'') = '' THEN 0 ELSE 1 END) AS BIT) "
                              "AS ISKOSUL,CARI_KOD FROM TB_CARISABIT WHERE CARI_KOD =:CARI_KOD")
            << QStringList{QStringLiteral("select CONVERT('BIT', (CASE WHEN IFNULL(TB_CARISABIT.KOSUL_KODU,'') = '' COLLATE NOCASE "
                                          "THEN 0 ELSE 1 END)) AS ISKOSUL,CARI_KOD FROM TB_CARISABIT WHERE CARI_KOD =:CARI_KOD")};
        QTest::newRow("CONVERT type words")
            << QStringLiteral("SELECT CONVERT(VARCHAR(10), TARIH, 104) AS T, CONVERT(DECIMAL(18, 2), TUTAR) FROM X")
            << QStringList{QStringLiteral("SELECT CONVERT('VARCHAR(10)', TARIH, 104) AS T, CONVERT('DECIMAL(18,2)', TUTAR) FROM X")};
        QTest::newRow("RIGHT is a call, LEFT JOIN is not")
            << QStringLiteral("SELECT UPPER(RIGHT(DOSYAADI,3)) AS UZANTI, LEFT (KOD, 2) FROM TBLEVRAK LEFT JOIN X ON 1=1")
            << QStringList{QStringLiteral("SELECT UPPER(tsql_right(DOSYAADI,3)) AS UZANTI, tsql_left (KOD, 2) FROM TBLEVRAK "
                                          "LEFT JOIN X ON 1=1")};
        QTest::newRow("numbers and columns still add")
            << QStringLiteral("SELECT MAX(MUADILID) + 1, STHAR_GCMIK + FIRMA_DOVTUT FROM TB_STOKSABIT")
            << QStringList{QStringLiteral("SELECT MAX(MUADILID) + 1, STHAR_GCMIK + FIRMA_DOVTUT FROM TB_STOKSABIT")};
        QTest::newRow("a parameter's type is known when it is bound")
            << QStringLiteral("select * from tb_robot where d_kelime like '%' + :d_kelime + '%'")
            << QStringList{QStringLiteral("select * from tb_robot where d_kelime like tsql_add(tsql_add('%', :d_kelime), '%')")};
        QTest::newRow("converted and ISNULL operands join as texts, columns of no known type at run time")
            << QStringLiteral("SELECT CAST(SIPARIS_NO AS VARCHAR(10)) + ISNULL(ACIKLAMA, ''), A + (B + 'x') FROM tb_siparis")
            << QStringList{QStringLiteral("SELECT CONVERT('VARCHAR(10)', SIPARIS_NO) || IFNULL(ACIKLAMA, ''), tsql_add(A, (tsql_add(B, 'x'))) "
                                          "FROM tb_siparis")};
        QTest::newRow("text columns of the schema join")
            << QStringLiteral("SELECT d_kelime + ' ' + y_kelime FROM tb_robot")
            << QStringList{QStringLiteral("SELECT d_kelime || ' ' || y_kelime FROM tb_robot")};
        QTest::newRow("left to right, * and / bind first")
            << QStringLiteral("SELECT :a - :b + 2 * :c / 4 + 1")
            << QStringList{QStringLiteral("SELECT tsql_add(tsql_add(tsql_sub(:a, :b), 2 * :c / 4), 1)")};
        QTest::newRow("a sign and a CASE as operands")
            << QStringLiteral("SELECT -:a + CASE WHEN 1 = 1 THEN 'x' END")
            << QStringList{QStringLiteral("SELECT tsql_add(-:a, CASE WHEN 1 = 1 THEN 'x' END)")};
        QTest::newRow("comparisons without a column take the server's collation")
            << QStringLiteral("SELECT CASE WHEN 'a' = 'A' AND :p <> UPPER('x') AND 1 = 1 THEN 1 END FROM tb_robot WHERE d_kelime = :k")
            << QStringList{QStringLiteral("SELECT CASE WHEN 'a' = 'A' COLLATE NOCASE AND :p <> UPPER('x') COLLATE NOCASE AND 1 = 1 THEN 1 END "
                                          "FROM tb_robot WHERE d_kelime = :k")};
        QTest::newRow("date texts against a date-time column")
            << QStringLiteral("SELECT * FROM TB_BANNER WHERE BASLAMA_ZAMANI >= '13.12.2026' AND BITIS_ZAMANI < :b "
                              "AND TB_BANNER.BASLAMA_ZAMANI BETWEEN :x AND '2026-12-31'")
            << QStringList{QStringLiteral("SELECT * FROM TB_BANNER WHERE BASLAMA_ZAMANI >= '2026-12-13 00:00:00.000' AND "
                                          "BITIS_ZAMANI < tsql_datekey(:b) AND TB_BANNER.BASLAMA_ZAMANI BETWEEN tsql_datekey(:x) "
                                          "AND '2026-12-31 00:00:00.000'")};
        QTest::newRow("a LIKE prefix searches the column's index")
            << QStringLiteral("SELECT * FROM tb_robot r WHERE r.d_kelime LIKE 'ş''i_%' AND y_kelime LIKE '%x' AND d_kelime NOT LIKE 'a%'")
            << QStringList{QStringLiteral("SELECT * FROM tb_robot r WHERE (r.d_kelime LIKE 'ş''i_%' AND r.d_kelime >= 'ş''i' AND "
                                          "r.d_kelime < 'ş''i' || char(1114111)) AND y_kelime LIKE '%x' AND d_kelime NOT LIKE 'a%'")};
        QTest::newRow("TOP of one SELECT of a UNION")
            << QStringLiteral("SELECT TOP 1 A FROM B UNION ALL SELECT TOP (2) C FROM D ORDER BY 1")
            << QStringList{QStringLiteral("SELECT * FROM (SELECT A FROM B LIMIT 1) UNION ALL SELECT * FROM (SELECT C FROM D LIMIT 2) "
                                          "ORDER BY 1")};
        QTest::newRow("TOP n")
            << QStringLiteral("SELECT TOP 6 STOK_KODU FROM TB_STOKSABIT ORDER BY STOK_KODU")
            << QStringList{QStringLiteral("SELECT STOK_KODU FROM TB_STOKSABIT ORDER BY STOK_KODU LIMIT 6")};
        QTest::newRow("TOP (:n) in a subquery")
            << QStringLiteral("SELECT * FROM A WHERE K IN (SELECT DISTINCT TOP (:N) K FROM B ORDER BY K) -- son")
            << QStringList{QStringLiteral("SELECT * FROM A WHERE K IN (SELECT DISTINCT K FROM B ORDER BY K LIMIT :N) -- son")};
        QTest::newRow("TOP before a semicolon and a comment")
            << QStringLiteral("SELECT TOP 1 A FROM B; -- yorum") << QStringList{QStringLiteral("SELECT A FROM B LIMIT 1")};
        QTest::newRow("TOP PERCENT is left alone")
            << QStringLiteral("SELECT TOP 10 PERCENT A FROM B") << QStringList{QStringLiteral("SELECT TOP 10 PERCENT A FROM B")};
        QTest::newRow("several statements")
            << QStringLiteral("UPDATE tb_sepet SET sp_not='a;b' WHERE inckeyno=:k;\nDELETE FROM tb_sepet WHERE 1=0;")
            << QStringList{QStringLiteral("UPDATE tb_sepet SET sp_not='a;b' WHERE inckeyno=:k"),
                           QStringLiteral("\nDELETE FROM tb_sepet WHERE 1=0")};
        QTest::newRow("national literal")
            << QStringLiteral("SELECT * FROM X WHERE A = N'Şişli' AND B = 'N''x'")
            << QStringList{QStringLiteral("SELECT * FROM X WHERE A = 'Şişli' AND B = 'N''x'")};
        QTest::newRow("plain statement")
            << QStringLiteral("insert into tb_reklamdetay(reklam_id,terminal_no,musteri_id)\nvalues(:reklam_id,:terminal_no,:musteri_id)")
            << QStringList{QStringLiteral("insert into tb_reklamdetay(reklam_id,terminal_no,musteri_id)\n"
                                          "values(:reklam_id,:terminal_no,:musteri_id)")};
    }
    void rewrite()
    {
        QFETCH(QString, tsql);
        QFETCH(QStringList, expected);
        const QStringList actual = rewriteTsql(tsql);
        QCOMPARE(actual, expected);
        // Statement binds by these names after the rewrite, so none may be lost or made up.
        QCOMPARE(sortedNames(actual), sortedNames({tsql}));
    }

    void parseExec_data()
    {
        QTest::addColumn<QString>("tsql");
        QTest::addColumn<QString>("expected");

        QTest::newRow("no arguments") << QStringLiteral("EXEC ap_Marka") << QStringLiteral("ap_Marka()");
        QTest::newRow("one placeholder") << QStringLiteral("EXEC ap_AltKategori :KOD") << QStringLiteral("ap_AltKategori(:KOD)");
        QTest::newRow("comma without blank")
            << QStringLiteral("EXEC ap_CariYetkiGetir :CARIKOD,:TERMINALNO") << QStringLiteral("ap_CariYetkiGetir(:CARIKOD, :TERMINALNO)");
        QTest::newRow("two lines")
            << QStringLiteral("EXEC ap_SiparisKaydetDepo :CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:TUMU,:SIPARISNOT,\n"
                              ":SEVKTIPI,:SEVKFIRMA,:GONDERENID,:NAKLIYE,:SUBEKODU,:DEPOKODU")
            << QStringLiteral("ap_SiparisKaydetDepo(:CARIKOD, :PLASIYERMI, :PLASIYERKODU, :TERMINALNO, :TUMU, :SIPARISNOT, "
                              ":SEVKTIPI, :SEVKFIRMA, :GONDERENID, :NAKLIYE, :SUBEKODU, :DEPOKODU)");
        QTest::newRow("lower case, trailing blank")
            << QStringLiteral("exec ap_SiparisDetayKalem :siparis_no ") << QStringLiteral("ap_SiparisDetayKalem(:siparis_no)");
        QTest::newRow("EXECUTE dbo., spaces, semicolon")
            << QStringLiteral("EXECUTE dbo.ap_Sepet :a , :b ;") << QStringLiteral("ap_Sepet(:a, :b)");
        QTest::newRow("named arguments and literals")
            << QStringLiteral("EXEC [dbo].[ap_Sepet] @CARIKOD = :kod, @NOT='it''s', @SUBE = NULL, @TUTAR = -12.5, @ADET=3, "
                              "@TOPLAM = :t OUTPUT")
            << QStringLiteral("ap_Sepet(@CARIKOD=:kod, @NOT='it''s', @SUBE=NULL, @TUTAR=float:-12.5, @ADET=int:3, @TOPLAM=:t OUTPUT)");
        QTest::newRow("national literal, positional OUT")
            << QStringLiteral("EXEC ap_X N'Şişli', :y OUT") << QStringLiteral("ap_X('Şişli', :y OUTPUT)");
        QTest::newRow("sent without EXEC")
            << QStringLiteral("ap_AramaSorgulama :PLAKODU,:BASTARIH,:BITTARIH")
            << QStringLiteral("ap_AramaSorgulama(:PLAKODU, :BASTARIH, :BITTARIH)");
        QTest::newRow("after a comment") << QStringLiteral("-- yorum\nEXEC ap_PosMessage") << QStringLiteral("ap_PosMessage()");

        QTest::newRow("select") << QStringLiteral("select VERSIYON from tb_ayarlar") << QStringLiteral("-");
        QTest::newRow("update") << QStringLiteral("UPDATE TB_SIPARIS SET ONAYLANMIS = 'H' WHERE SIPARIS_NO=:SIPARIS_NO")
                                << QStringLiteral("-");
        QTest::newRow("a bare keyword") << QStringLiteral("COMMIT") << QStringLiteral("-");
        QTest::newRow("a second statement") << QStringLiteral("EXEC ap_X :a; SELECT 1") << QStringLiteral("-");
        QTest::newRow("missing comma") << QStringLiteral("EXEC ap_X :a :b") << QStringLiteral("-");
        QTest::newRow("trailing comma") << QStringLiteral("EXEC ap_X :a,") << QStringLiteral("-");
        QTest::newRow("parenthesised arguments") << QStringLiteral("EXEC ap_X(:a)") << QStringLiteral("-");
        QTest::newRow("dynamic SQL") << QStringLiteral("EXEC ('select 1')") << QStringLiteral("-");
        QTest::newRow("name without =") << QStringLiteral("EXEC ap_X @P :a") << QStringLiteral("-");
        QTest::newRow("expression argument") << QStringLiteral("EXEC ap_X :a + 1") << QStringLiteral("-");
        QTest::newRow("EXEC alone") << QStringLiteral("EXEC") << QStringLiteral("-");
    }
    void parseExec()
    {
        QFETCH(QString, tsql);
        QFETCH(QString, expected);
        QCOMPARE(describe(parseExecCall(tsql)), expected);
    }
};

QTEST_GUILESS_MAIN(TestRewrite)
#include "tst_rewrite.moc"
