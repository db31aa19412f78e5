/*
 * Builds the SELECT texts of the device list, the device card, the history and the two hand-over
 * choices. The parts that differ between servers, such as index hints, null handling and text
 * joining, come from the builder passed in, and the texts that concern one device expect its ID as
 * parameter.
 */
#include "masterdata/pos/possql.h"

#include "framework/data/basetable.h"
#include "framework/mainwindow/commonmain.h"

namespace zd {

namespace {

// The outer join keeps devices without a matching account: a ZIMMETCARI of NULL or 0 just leaves
// the names of the holder NULL.
QString AccountJoin(const TBaseTable& builder, const char* alias, const char* column)
{
    return QStringLiteral("LEFT OUTER JOIN TBLCARI %1 %2 ON %1.KARTNO = PC.%3\n")
        .arg(QLatin1String(alias), builder.WithIndex(QStringLiteral("TBLCARI_KARTNO")), QLatin1String(column));
}

}  // namespace

std::unique_ptr<TBaseTable> PosBuilder()
{
    return MainForm() ? MainForm()->CreateTableBuilder() : CreateTableBuilder(ssSQLite);
}

QString PosCihazListSQL(const TBaseTable& builder)
{
    // GIRISTARIHI has no alias in front, so it works only while TBLCARI has no column of that
    // name.
    return QStringLiteral("Select\n"
                          "  PC.ID, PC.CIHAZNO, GIRISTARIHI, GC.FIRMAKODU AS GELENFIRMAKODU, GC.FIRMAADI AS GELENFIRMAADI,\n"
                          "  ZC.FIRMAKODU AS ZIMMETFIRMAKODU, ZC.FIRMAADI AS ZIMMETFIRMAADI\n"
                          "from TBLPOSCIHAZLAR PC\n")
         + AccountJoin(builder, "GC", "GELENCARI") + AccountJoin(builder, "ZC", "ZIMMETCARI");
}

QString PosCihazDetaySQL(const TBaseTable& builder)
{
    // The condition is appended to the list text, which therefore must end after its joins,
    // without a WHERE or an ORDER BY.
    return PosCihazListSQL(builder) + QStringLiteral("Where PC.ID =:ID");
}

QString PosCihazHareketSQL(const TBaseTable& builder)
{
    // Gives the code and the name with a backslash between them, as in BAY1\Birinci Bayi.
    const QString firma =
        builder.ConcatText({QStringLiteral("C.FIRMAKODU"), QStringLiteral("'\\'"), QStringLiteral("C.FIRMAADI")});
    // The device row supplies the entry line and the movements follow; the two halves are matched
    // by column position and named by the first. The filter stands outside the union, so :ID
    // occurs once. No order is set.
    return QStringLiteral(
        "Select * from(\n"
        "  Select ID AS CIHAZID, 'CİHAZ GİRİŞİ' AS ISLEM, GIRISTARIHI AS TARIH, NULL AS FIRMA from TBLPOSCIHAZLAR\n"
        "  UNION ALL\n"
        "  Select PC.CIHAZID, CASE PC.ISLEM WHEN 1 THEN 'CİHAZ TESLİM ALMA' ELSE 'CİHAZ TESLİM ETME' END, PC.TARIH,\n"
        "    %1\n"
        "  from TBLPOSCIHAZHAREKET PC LEFT OUTER JOIN TBLCARI C ON C.KARTNO = PC.CARIID\n"
        ") AS A\n"
        "WHERE CIHAZID = :ID")
        .arg(firma);
}

QString PosCihazStoktaSQL(const TBaseTable& builder)
{
    // NULL and 0 both mean in stock, the same test HandOverPosDevice makes when it writes. The
    // account's code is returned under the name GELENFIRMAADI. ID comes first because the dialog
    // takes the first column as the item's value.
    return QStringLiteral("Select \n  PC.ID, PC.CIHAZNO, GC.FIRMAKODU AS GELENFIRMAADI\nfrom TBLPOSCIHAZLAR PC\n")
         + AccountJoin(builder, "GC", "GELENCARI") + QStringLiteral("WHERE ")
         + builder.WithIsNull(QStringLiteral("PC.ZIMMETCARI"), QStringLiteral("0")) + QStringLiteral(" = 0");
}

QString PosCariSQL(const TBaseTable& builder)
{
    return QStringLiteral("Select KARTNO, FIRMAKODU, FIRMAADI FROM TBLCARI WHERE ")
         + builder.WithIsNull(QStringLiteral("DELETED"), QStringLiteral("0")) + QStringLiteral(" = 0");
}

}  // namespace zd
