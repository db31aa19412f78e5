/*
 * Carries the prices of an invoice's lines back to the stock and unit cards. UpdateAlisFiyatlari
 * reads the detail lines, collects UPDATE statements for cost and purchase price and sends them as
 * one batch, raising a DbError when the batch is refused. AskSatisFiyatGuncelle asks the user
 * whether sales prices should follow and, if so, opens a dialog on the stocks of the same lines.
 * Options in the FATURA section switch each of these steps on or off.
 */
#include "documents/faturaforms.h"

#include "framework/core/appoptions.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/messages/messages.h"
#include "framework/messages/presenter.h"
#include "masterdata/stock/satisfiyatguncelle.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"

#include <memory>

namespace zd {

namespace {

// Formats a number for SQL text: QString::number uses a decimal point whatever the locale, and the
// f format never gives an exponent. 12.5 becomes 12.5000.
QString Amount(double value)
{
    return QString::number(value, 'f', 4);
}

}  // namespace

// Falls back to the given default when the form has no options or they have no reader, so callers
// need no null checks.
bool TFaturaForm::FaturaOption(const char* key, bool defaultValue) const
{
    TAppOptions* options = Options();
    if (!options || !options->ReaderWriter())
        return defaultValue;
    return options->ReaderWriter()->ReadBool(QStringLiteral("FATURA"), QLatin1String(key), defaultValue);
}

void TFaturaForm::UpdateAlisFiyatlari()
{
    // Without a stored setting the cost stays untouched and the purchase price is written.
    const bool maliyet = FaturaOption("STOKMALIYET", false);
    const bool alisFiyat = FaturaOption("STOKALISFIYAT", true);
    TBaseDataModule& dm = *GetDataMod();
    TQuery lines(&dm.conn());
    // Lines with EDITSTATUS 3 are left out. The order by SIRANO matters when a unit occurs twice:
    // the later line's UPDATE runs last and its price stays.
    lines.SetSQLText(QStringLiteral("Select STOKID, BIRIMID, FIYATI, KDV, KUR From ") + DetayTableName() +
                     QStringLiteral(" Where EDITSTATUS <> 3 Order By SIRANO"));
    lines.Open();
    QStringList batch;
    for (lines.First(); !lines.Eof(); lines.Next()) {
        // A line without a usable unit, be it null, empty or -1, is skipped whole, so it changes
        // neither cost nor price.
        const TField& birim = lines.FieldByName(QStringLiteral("BIRIMID"));
        if (birim.IsNull() || birim.AsString().isEmpty() || birim.AsInteger() == -1)
            continue;
        const QString birimId = birim.AsString();
        const QString stokId = lines.FieldByName(QStringLiteral("STOKID")).AsString();
        double fiyat = lines.FieldByName(QStringLiteral("FIYATI")).AsFloat();
        if (maliyet) {
            const double carpan = dm.GetDBValue(QStringLiteral("SELECT ") + Table()->WithIsNull(QStringLiteral("CARPAN"), QStringLiteral("0")) +
                                                QStringLiteral(" FROM TBLBIRIMLEREX WHERE KARTNO = ") + birimId).toDouble();
            // A unit without a factor gives no cost per main unit; its card keeps its cost.
            if (carpan != 0 || fiyat == 0) {
                // The cost is kept in local currency by every reader of the card.
                const double kur = lines.FieldByName(QStringLiteral("KUR")).AsFloat();
                // A price of 120 with factor 12 and rate 30 gives 120 / 12 * 30 = 300 per main
                // unit; a rate of zero or less counts as 1. A zero price gives zero cost without
                // dividing, so a factor of 0 does no harm there.
                const double cost = fiyat == 0 ? 0 : fiyat / carpan * (kur > 0 ? kur : 1);
                batch << QStringLiteral("UPDATE TBLSTOKLAR SET MALIYET = ") + Amount(cost) + QStringLiteral(" WHERE KARTNO = ") + stokId;
            }
        }
        // Tax is added only now, after the cost was taken from the net price. For a card whose
        // prices include tax, 100 at 20 percent becomes 120.
        if (dm.GetDBValue(QStringLiteral("SELECT KDVDAHIL FROM TBLSTOKLAR WHERE KARTNO = ") + stokId).toBool())
            fiyat = fiyat * (lines.FieldByName(QStringLiteral("KDV")).AsFloat() + 100) / 100;
        if (alisFiyat)
            batch << QStringLiteral("UPDATE TBLBIRIMLEREX SET ALISFIYATI1 = ") + Amount(fiyat) + QStringLiteral(" WHERE KARTNO = ") + birimId;
    }
    // In the save's scope a refused statement raises: the invoice and its prices go together.
    const QString text = batch.join(QStringLiteral(";\r\n"));
    // With no statements collected nothing is sent. The exception carries the full batch text, so
    // the message can show what was refused.
    if (!batch.isEmpty() && !ExecSQL(text))
        throw DbError(QStringLiteral("Stok fiyatları güncellenemedi"), text);
}

void TFaturaForm::AskSatisFiyatGuncelle()
{
    // The question appears only when the option is on, since the second test is not evaluated
    // otherwise.
    if (!FaturaOption("ALISFIATGUNCELLE", true) ||
        !AskYesNoWarning(QStringLiteral("Bazı Fiyatlar Değişti"),
                         QStringLiteral("Bazı stok fiyatlarında değişiklik oldu\r\r\nSatış Fiyatları yeniden Güncellensin mi?")))
        return;
    QStringList stoklar;
    TQuery lines(&GetDataMod()->conn());
    lines.SetSQLText(QStringLiteral("Select STOKID From ") + DetayTableName() +
                     QStringLiteral(" Where EDITSTATUS <> 3 And STOKID > 0 Order By SIRANO"));
    lines.Open();
    for (lines.First(); !lines.Eof(); lines.Next())
        stoklar << lines.FieldByName(QStringLiteral("STOKID")).AsString();
    auto dialog = std::make_unique<TsatisFiyatGuncelleFrm>(this);
    // The ids are joined as they come, for example 12, 15, 15: a stock on two lines appears twice.
    // With no matching lines the list is empty and the dialog still opens.
    dialog->FKartNoList = stoklar.join(QStringLiteral(", "));
    dialog->FAlFatKartNo = FIslemNo;
    // The dialog is destroyed when this function returns, so it must be finished by the time
    // RunDialog comes back.
    Presenter().RunDialog(*dialog);
}

}  // namespace zd
