/*
 * Turns a comma list of source document numbers into rows of TBLTABLELINK, one per source, all
 * pointing at one target document. AddDocumentLink asks DocumentLinkSQL for the text, which takes
 * its numbers from KartNoListItems, and runs the result as a single statement, so the links are
 * stored together or not at all. An empty list ends without touching the database.
 */
#include "documents/belgebaglanti.h"

#include "documents/faturabaseform.h"
#include "framework/data/basedatamod.h"
#include "platform/db/dberror.h"

#include <QRegularExpression>

namespace zd {

QStringList KartNoListItems(const QString& kartNoList)
{
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    static const QRegularExpression wholeNumber(QStringLiteral("^-?\\d+$"));
    const QStringList items = kartNoList.split(separators, Qt::SkipEmptyParts);
    // Every item is checked before the list is returned, so one bad entry stops the whole list.
    for (const QString& item : items)
        if (!wholeNumber.match(item).hasMatch())
            throw EBelgeBaglantiError(QStringLiteral("Kaynak belge numarası geçersiz: ") + item);
    return items;
}

QString DocumentLinkSQL(int sourceModul, int destModul, int destKartNo, const QString& kartNoList)
{
    const QString head = QStringLiteral("SELECT ") + QString::number(sourceModul) + u',' + QString::number(destModul) + u',' +
                         QString::number(destKartNo) + u',';
    QString selects;
    // For 2, 3, 15 and "7, 9" the text is SELECT 2,3,15,7 UNION ALL SELECT 2,3,15,9; the order
    // must match the column list of the INSERT below.
    for (const QString& item : KartNoListItems(kartNoList)) {
        if (!selects.isEmpty())
            selects += QStringLiteral(" UNION ALL\r");
        selects += head + item + u'\r';
    }
    if (selects.isEmpty())
        return QString();
    return QStringLiteral("INSERT INTO TBLTABLELINK(SOURCEMODULNO, DESTMODULNO, DESTKARTNO, SOURCEKARTNO) ") + selects;
}

void TFaturaBaseForm::AddDocumentLink(int sourceModul, int destModul, int destKartNo, const QString& kartNoList)
{
    const QString sql = DocumentLinkSQL(sourceModul, destModul, destKartNo, kartNoList);
    // Inside the save's scope a refused statement raises and undoes the whole save.
    if (!sql.isEmpty() && !GetDataMod()->ExecQuery(sql))
        throw DbError(QStringLiteral("Belge bağlantısı saklanamadı"), sql);
}

}  // namespace zd
