/*
 * Runs the carpet count window: the variants of a quality go into the work table, counts are typed
 * into the grid, and "Kaydet" posts the differences. A change of quality or of "Tüm Kaliteler"
 * goes through Fill, which rebuilds the rows. The date, the time and the invoice box go through
 * Compute, which keeps the rows but works out stock and counts again, replacing typed counts. Both
 * run inside RunStep, which reopens the grid on the changed table.
 */
#include "admin/counts/halisayimfisi.h"

#include "framework/data/basetable.h"
#include "framework/messages/messages.h"
#include "framework/messages/zdcomp.h"
#include "platform/ui/buttonedit.h"
#include "platform/ui/cxgrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QTimeEdit>
#include <exception>

namespace zd {

ThaliSayimFisiFrm::ThaliSayimFisiFrm(QWidget* parent)
    : TcountDialog(parent, QStringLiteral("HALISAYIM"), HaliSayimCreateText, HaliSayimSelectText),
      kaliteLCB(Named(new QComboBox(ClientArea()), "kaliteLCB")),
      allCB(Named(new QCheckBox(QStringLiteral("Tüm Kaliteler"), ClientArea()), "allCB")),
      faturaCB(Named(new QCheckBox(QStringLiteral("Faturalaştırılmayan Sevkiyatları Depodan Düş"), ClientArea()), "faturaCB")),
      kaliteQ(nullptr, this)
{
    setObjectName(QStringLiteral("haliSayimFisiFrm"));
    setWindowTitle(QStringLiteral("Halı Sayım Fişi"));
    myPanel->SetHeader(QStringLiteral("Halı Sayım Fişi"));
    myPanel->SetRemark(QStringLiteral("Depo Sayımından Sonra Halı Depo Değerlerini Düzeltme"));
    SetHeaderImageIndex(306);
    fName->setEnabled(false);
    LayOutFields({{"Sayım Dosyası", fName}, {"Kalite", kaliteLCB}, {"Tarih", trhEdit}, {"Saat", saatEdit}},
                 {allCB, faturaCB});

    OpenList(kaliteQ, QStringLiteral("Select ID, KOD, ACIKLAMA FROM TBLKALITELER ORDER BY KOD"));
    for (int row = 0; row < kaliteQ.RecordCount(); ++row) {
        kaliteQ.SetRecNo(row + 1);
        kaliteLCB->addItem(kaliteQ.FieldByName(QStringLiteral("KOD")).AsString() + QStringLiteral(" - ")
                               + kaliteQ.FieldByName(QStringLiteral("ACIKLAMA")).AsString(),
                           kaliteQ.FieldByName(QStringLiteral("ID")).AsInteger());
    }
    // Without qualities the index stays -1, which KaliteId turns into -1, the value for no quality
    // filter.
    kaliteLCB->setCurrentIndex(kaliteLCB->count() > 0 ? 0 : -1);

    // The select joins four lookup tables, so a typed count needs the row's ID and the work
    // table's name to be written back.
    sayimQ.SetKeyFields(QStringLiteral("ID"));
    sayimQ.SetUpdateTableName(WorkTable().alias);
    for (const auto& [field, caption] : {std::pair{"KALITE", "Kalite"}, std::pair{"DESEN", "Desen"},
                                         std::pair{"EBAT", "Ebat"}, std::pair{"RENK", "Renk"}, std::pair{"DEPO", "Depo"}})
        AddGridColumn(field, caption, 100).readOnly = true;
    AddGridColumn("SAYIM", "Sayım", 80);
    cxGrid1->SetEditable(true);
    Reopen();
    cxGrid1->SetDataSet(&sayimQ);

    // Connected after the list is filled and the first entry chosen, so that building the window
    // starts no Fill.
    connect(kaliteLCB, &QComboBox::currentIndexChanged, this, [this] { Fill(); });
    connect(allCB, &QCheckBox::toggled, this, [this](bool all) {
        kaliteLCB->setEnabled(!all);
        Fill();
    });
    connect(faturaCB, &QCheckBox::toggled, this, [this] { Compute(); });
    connect(trhEdit, &QDateEdit::dateChanged, this, [this] { Compute(); });
    connect(saatEdit, &QTimeEdit::timeChanged, this, [this] { Compute(); });
    resize(760, 520);
}

int ThaliSayimFisiFrm::KaliteId() const
{
    // Both cases that give -1 make HaliSayimFillText leave out its WHERE clause.
    return allCB->isChecked() || kaliteLCB->currentIndex() < 0 ? -1 : kaliteLCB->currentData().toInt();
}

void ThaliSayimFisiFrm::FormShow()
{
    TcountDialog::FormShow();
    // toggled is emitted only on a change, so an already clear box would fill nothing; hence the
    // explicit Fill.
    allCB->setChecked(false);
    Fill();
}

void ThaliSayimFisiFrm::Fill()
{
    RunStep(QStringLiteral("Halı Sayım Listesi Hazırlanamadı"), [this] {
        FillHaliSayim(Conn(), *Table(), WorkTable(), KaliteId(), Moment(), faturaCB->isChecked());
    });
}

void ThaliSayimFisiFrm::Compute()
{
    RunStep(QStringLiteral("Halı Depo Miktarları Hesaplanamadı"),
            [this] { ComputeHaliSayim(Conn(), *Table(), WorkTable(), Moment(), faturaCB->isChecked()); });
}

void ThaliSayimFisiFrm::cmdOKExecute()
{
    try {
        // The save reads the work table by SQL, so a count still in the edit buffer must be posted
        // first or it would be missed.
        if (sayimQ.State() == dsEdit)
            sayimQ.Post();
        SaveHaliSayim(Conn(), *Table(), WorkTable(), Moment());
    } catch (const std::exception& error) {
        ShowErrorBox(QStringLiteral("Halı Sayım Fişi Kaydedilemedi"), QString::fromUtf8(error.what()));
        // Returning before accept keeps the window open with its counts.
        return;
    }
    accept();
}

}  // namespace zd
