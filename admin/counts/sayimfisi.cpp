/*
 * Runs the stock count window: a count file is read into the work table and compared with the book
 * stock of one warehouse. The file button leads to LoadFile, which parses the lines and hands them
 * to LoadSayim; another warehouse refreshes just the book stock beside the counts already loaded.
 * Saving takes the differences from the work table and closes the window when it succeeds.
 */
#include "admin/counts/sayimfisi.h"

#include "admin/counts/sayimlist.h"
#include "framework/data/basetable.h"
#include "framework/mainwindow/filedialogs.h"
#include "framework/messages/messages.h"
#include "framework/messages/zdcomp.h"
#include "platform/ui/buttonedit.h"
#include "platform/ui/cxgrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QTimeEdit>
#include <exception>

namespace zd {

namespace {

const QString kAmountFormat = QStringLiteral("#,#0.#0");

}  // namespace

TsayimFisiDlg::TsayimFisiDlg(QWidget* parent)
    : TcountDialog(parent, QStringLiteral("SAYIM"), SayimCreateText, SayimSelectText),
      depoLB(Named(new QComboBox(ClientArea()), "depoLB")),
      cbSayimStok(Named(new QCheckBox(QStringLiteral("Sadece Sayım Yaoılan Stoklar"), ClientArea()), "cbSayimStok")),
      depoQ(nullptr, this)
{
    setObjectName(QStringLiteral("sayimFisiDlg"));
    setWindowTitle(QStringLiteral("Sayım Fişi"));
    myPanel->SetHeader(QStringLiteral("Sayım Fişi"));
    myPanel->SetRemark(QStringLiteral("Depo Sayımından Sonra Stok Depo Değerlerini Düzeltme"));
    SetHeaderImageIndex(360);
    LayOutFields({{"Sayım Dosyası", fName}, {"Tarih", trhEdit}, {"Saat", saatEdit}, {"Depo", depoLB}}, {cbSayimStok});

    OpenList(depoQ, "SELECT KARTNO, KOD, ACIKLAMA FROM TBLDEPOLAR WHERE "
                        + Table()->WithIsNull(QStringLiteral("DELETED"), QStringLiteral("0")) + " = 0");
    // SetRecNo counts records from 1, the loop from 0.
    for (int row = 0; row < depoQ.RecordCount(); ++row) {
        depoQ.SetRecNo(row + 1);
        depoLB->addItem(depoQ.FieldByName(QStringLiteral("ACIKLAMA")).AsString(),
                        depoQ.FieldByName(QStringLiteral("KARTNO")).AsInteger());
    }
    // The first warehouse is chosen before the signal is connected, so no refresh runs during
    // construction.
    depoLB->setCurrentIndex(depoLB->count() > 0 ? 0 : -1);

    // The rows are sums grouped by card, with no single work table row behind them to edit.
    sayimQ.SetReadOnly(true);
    AddGridColumn("STOKKODU", "Stok Kodu", 110);
    AddGridColumn("CINSI", "Cinsi", 220);
    for (const auto& [field, caption] : {std::pair{"DEPO", "Depo"}, std::pair{"SAYIM", "Sayım"}, std::pair{"FARK", "Fark"}})
        AddGridColumn(field, caption, 80).displayFormat = kAmountFormat;
    Reopen();
    cxGrid1->SetDataSet(&sayimQ);

    connect(fName, &TcxButtonEdit::ButtonClick, this, [this](int) { fNameButtonClick(); });
    // The book stock is that of the warehouse counted.
    connect(depoLB, &QComboBox::currentIndexChanged, this, [this] {
        // DEPO alone is rewritten, so the file need not be read again: with 7 counted, going from
        // a stock of 10 to one of 5 turns FARK from -3 into 2.
        RunStep(QStringLiteral("Depo Miktarları Okunamadı"),
                [this] { RefreshSayimDepo(Conn(), *Table(), WorkTable(), Depo(), Moment()); });
    });
    resize(720, 520);
}

int TsayimFisiDlg::Depo() const
{
    // The fallback 1 goes into the stock reads and the saved DEPOID alike, so both concern the
    // same warehouse.
    return depoLB->currentIndex() >= 0 ? depoLB->currentData().toInt() : 1;
}

void TsayimFisiDlg::fNameButtonClick()
{
    QString fileName = fName->text();
    // fileName goes in as the current path and comes back as the chosen one; a cancelled dialog
    // loads nothing.
    if (RunOpenFileDialog(this, fileName, QStringLiteral("txt"), QStringLiteral("Sayım Dosyaları|*.txt|Tüm Dosyalar|*.*")))
        LoadFile(fileName);
}

void TsayimFisiDlg::LoadFile(const QString& fileName)
{
    if (!QFileInfo::exists(fileName))
        return;
    fName->setText(fileName);
    TSayimList lines;
    lines.LoadFromFile(fileName);
    RunStep(QStringLiteral("Sayım Dosyası Okunamadı"), [&] {
        LoadSayim(Conn(), *Table(), WorkTable(), lines, cbSayimStok->isChecked(), Depo(), Moment());
    });
}

void TsayimFisiDlg::cmdOKExecute()
{
    try {
        // The day goes in without the time: a count at 14:30 on 10 June is stored as 10 June
        // 00:00:00.
        SaveSayim(Conn(), *Table(), WorkTable(), Depo(), trhEdit->date());
    } catch (const std::exception& error) {
        ShowErrorBox(QStringLiteral("Sayım Fişi Kaydedilemedi"), QString::fromUtf8(error.what()));
        return;
    }
    accept();
}

}  // namespace zd
