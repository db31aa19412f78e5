/*
 * Drives the part that cheque and note dialogs have in common: amount, due date and currency, and
 * the button that turns one document into a series. The record is shown first, then ShowStep opens
 * the list, resets the series and picks edit or view-only mode. RunSeries passes the current
 * entries to the series dialog and takes its result back into the same editors.
 */
#include "finance/portfolio/siradialog.h"

#include "finance/portfolio/siralibilgi.h"
#include "platform/ui/calcedit.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

namespace zd {

TsiraEvrakDialog::TsiraEvrakDialog(QWidget* parent, const QString& noun, const QString& amountPattern)
    : TportfoyDialog(parent),
      Belge(NewTextEdit(QStringLiteral("Belge"))),
      Kesideci(NewTextEdit(QStringLiteral("Kesideci"))),
      KesideYeri(NewTextEdit(QStringLiteral("KesideYeri"))),
      KesideTarihi(NewDateEdit(QStringLiteral("KesideTarihi"))),
      Vade(NewDateEdit(QStringLiteral("Vade"))),
      Tutar(NewAmountEdit(QStringLiteral("Tutar"), amountPattern, &FTutar)),
      doviz(NewCurrencyCombo(QStringLiteral("doviz"))),
      sayiLabel(new QLabel(ClientArea())),
      siraButton(new QPushButton(QStringLiteral("Sıra ") + noun, this)),
      FNoun(noun)
{
    // Keeps Enter from pressing this button.
    siraButton->setAutoDefault(false);
    siraButton->resize(96, 26);
    connect(siraButton, &QPushButton::clicked, this, &TsiraEvrakDialog::RunSeries);
    // Runs after the handler NewAmountEdit connected, so FTutar is already current.
    connect(Tutar, &QLineEdit::textEdited, this, [this] { AmountChanged(); });
}

void TsiraEvrakDialog::ShowCommon(const QDateTime& vade, double tutar)
{
    ShowDateOrToday(Vade, vade);
    FTutar = tutar;
    ShowAmount(Tutar, tutar);
    AmountChanged();
}

void TsiraEvrakDialog::ShowStep(int dovizId, int status)
{
    OpenCurrencyList(doviz, true, dovizId);
    evraklar = TSiraliEvrak();
    evraklar.baslamaVade = DateOf(Vade);
    ShowCount();
    siraButton->setVisible(FSiraVisible && status == 0);
    // The button is 26 high, so 38 leaves 12 below it: in a dialog 430 high it starts at 392 and
    // ends at 418.
    siraButton->move(12, height() - 38);
    if (status == 0)
        return;
    // Combos are disabled because QComboBox has no read-only mode.
    for (QWidget* editor : ClientArea()->findChildren<QWidget*>()) {
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setReadOnly(true);
        else if (auto* date = qobject_cast<QDateEdit*>(editor))
            date->setReadOnly(true);
        else if (auto* combo = qobject_cast<QComboBox*>(editor))
            combo->setEnabled(false);
    }
    ShowAsViewOnly();
    sayiLabel->setVisible(status != -1);
    sayiLabel->setText(QStringLiteral("İşlem Gören Evrak Düzeltilemez..."));
    QFont bold = sayiLabel->font();
    bold.setBold(true);
    sayiLabel->setFont(bold);
}

void TsiraEvrakDialog::ShowCount()
{
    sayiLabel->setText(QString::number(evraklar.EvrakSayisi) + QStringLiteral(" adet ") + FNoun);
}

void TsiraEvrakDialog::RunSeries()
{
    evraklar.baslamaVade = DateOf(Vade);
    evraklar.DovizID = ComboKey(*doviz);
    evraklar.Tutar = FTutar;
    // Interval and count of an earlier run are still in evraklar, so the series dialog reopens
    // with them; it works on a copy that is adopted on OK.
    TSiraliEvrak series = evraklar;
    if (!ShowSiraliBilgi(series))
        return;
    evraklar = series;
    FTutar = series.Tutar;
    ShowAmount(Tutar, FTutar);
    // ShowAmount does not emit textEdited, so the hook is called by hand.
    AmountChanged();
    ShowDateOrToday(Vade, series.baslamaVade);
    SelectComboKey(*doviz, series.DovizID);
    ShowCount();
}

}  // namespace zd
