#pragma once

#include "finance/portfolio/portfoydialog.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/messages/presenter.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

class QPushButton;

namespace zd {

// What the cheque and bond dialogs share: due date, amount and currency, the series
// button with its count label, and the status line of a document that can no longer
// change, shown in place of the count.
class TsiraEvrakDialog : public TportfoyDialog {
    Q_OBJECT
public:
    TsiraEvrakDialog(QWidget* parent, const QString& noun, const QString& amountPattern);

    // The series entered with the button; one document until then.
    TSiraliEvrak evraklar;

    QLineEdit* Belge;
    QLineEdit* Kesideci;
    QLineEdit* KesideYeri;
    QDateEdit* KesideTarihi;
    QDateEdit* Vade;
    TcxCalcEdit* Tutar;
    QComboBox* doviz;
    QLabel* sayiLabel;
    QPushButton* siraButton;

    void SetSiraVisible(bool visible) { FSiraVisible = visible; }

protected:
    // The fields both records have, shown and taken back; the rate is today's buying rate.
    template <class Record>
    void ShowRecord(const Record& record)
    {
        Belge->setText(record.BelgeNo);
        KesideYeri->setText(record.KesideYeri);
        ShowDateOrToday(KesideTarihi, record.KesideTarihi);
        ShowCommon(record.Vade, record.Tutar);
    }
    template <class Record>
    void TakeRecord(Record& record) const
    {
        record.BelgeNo = Belge->text();
        record.KesideYeri = KesideYeri->text();
        record.KesideEden = Kesideci->text();
        record.KesideTarihi = DateOf(KesideTarihi);
        record.Vade = DateOf(Vade);
        record.Tutar = FTutar;
        record.DovizID = ComboKey(*doviz);
        record.ParaBirimi = doviz->currentText();
        record.Kur = TodaysBuyingRate(record.DovizID);
    }
    void ShowCommon(const QDateTime& vade, double tutar);
    // After the amount changed, typed or taken from the series.
    virtual void AmountChanged() {}
    // The show step: lists opened, series reset, view-only mode for a status other than 0.
    void ShowStep(int dovizId, int status);
    double FTutar = 0;

private:
    void RunSeries();
    void ShowCount();

    QString FNoun;
    bool FSiraVisible = true;
};

// Runs a cheque or bond dialog on the record: true on OK, and then the record (and the
// series, when asked for) holds what was entered.
template <class Dialog, class Record>
bool RunSiraEvrakDialog(Record& record, TSiraliEvrak* evraklar, bool showSira, void (Dialog::*set)(const Record&),
                        const Record& (Dialog::*get)() const)
{
    Dialog dialog(MainForm());
    (dialog.*set)(record);
    dialog.SetSiraVisible(showSira);
    if (Presenter().RunDialog(dialog) != QDialog::Accepted)
        return false;
    record = (dialog.*get)();
    if (evraklar)
        *evraklar = dialog.evraklar;
    return true;
}

}  // namespace zd
