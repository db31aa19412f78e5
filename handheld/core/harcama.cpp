/*
 * Records road expenses in the local table Harcama and lists them for deletion. The entry dialog
 * fills its fields on first show, and accepting it runs Kaydet inside SaveAllOrNothing, so the row
 * and its log entry are written together. The list dialog rebuilds its rows, its total and the set
 * of sent IDs in Fill, which runs at start and again after a deletion. Sil relies on that set and
 * on the ID kept as each row's item data.
 */
#include "handheld/core/harcama.h"

#include "handheld/core/combotext.h"
#include "handheld/core/listekontrol.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/localtransaction.h"
#include "handheld/core/messagesink.h"
#include "handheld/core/printftext.h"
#include "handheld/core/sayiedit.h"
#include "handheld/core/settings.h"
#include "handheld/core/utilities.h"
#include "platform/text/clock.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zd {

CHarcamaDialog::CHarcamaDialog(QWidget* parent)
    : CHandheldDialog(kTemplateId, QStringLiteral("Harcama Detayları"), parent)
    , m_tarih(AddControl(kIdTarih, new QDateEdit(this)))
    , m_aciklama(AddControl(kIdAciklama, new QComboBox(this)))
    , m_tutar(AddControl(kIdTutar, new CSayiEdit(this)))
{
    // This format also decides what is stored, because Kaydet writes the field's text: 5 March
    // 2024 goes into the table as "05-03-2024".
    m_tarih->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    m_tarih->setCalendarPopup(true);
    m_tutar->setAlignment(Qt::AlignRight);
    auto* form = new QFormLayout;
    form->addRow(new QLabel(QStringLiteral("Tarih"), this), m_tarih);
    form->addRow(new QLabel(QStringLiteral("Açıklama"), this), m_aciklama);
    form->addRow(new QLabel(QStringLiteral("Tutarı"), this), m_tutar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch();
    layout->addWidget(CreateOkCancelButtons());
}

void CHarcamaDialog::OnInitDialog()
{
    m_tarih->setDate(Clock::Today());
    QStringList kinds;
    CLocalQuery query = LocalDatabase().ExecQuery(QStringLiteral("Select Aciklama From HarcamaBilgi"));
    for (; !query.Eof(); query.NextRow())
        kinds.append(query.GetText(0));
    m_aciklama->addItems(SortedComboTexts(kinds));
    // With no kinds in HarcamaBilgi the index is -1, and Kaydet then stores a null QString as the
    // description.
    m_aciklama->setCurrentIndex(m_aciklama->count() > 0 ? 0 : -1);
    m_tutar->SetFormat(2, true);
    m_tutar->SetValue(0);
}

// Inserts the expense and logs it. Errors are not caught here; they must reach SaveAllOrNothing,
// which called this, so that neither write stays.
void CHarcamaDialog::Kaydet()
{
    LocalDatabase().ExecDML(QStringLiteral("Insert Into Harcama (Tarih, Aciklama, Tutar) Values (?, ?, ?)"),
                            {m_tarih->text(), m_aciklama->currentIndex() < 0 ? QString() : m_aciklama->currentText(),
                             RoundToDigits(m_tutar->GetValue(), 2)});
    // Finds the new row's ID for the log entry. It is read inside the same transaction, right
    // after the insert, and relies on new rows getting the highest ID.
    CLocalQuery query = LocalDatabase().ExecQuery(QStringLiteral("Select Max(ID) From HARCAMA"));
    const QString id = QString::number(query.GetInt(0, -1));
    query.Finalize();
    WriteLog(QStringLiteral("Harcamalar"), QStringLiteral("Ekleme"), id);
}

void CHarcamaDialog::accept()
{
    // The dialog closes only after a successful save; otherwise it stays open with the entered
    // values.
    if (SaveAllOrNothing(QStringLiteral("Harcama"), [this] { Kaydet(); }))
        CHandheldDialog::accept();
}

CHarcamalarDialog::CHarcamalarDialog(QWidget* parent)
    : CHandheldDialog(kTemplateId, QStringLiteral("Harcamalar Listesi"), parent)
    , m_liste(AddControl(kIdListe, new CListeKontrol(this)))
    , m_toplam(AddControl(kIdToplam, new QLineEdit(this)))
    , m_sil(AddControl(kIdSil, new QPushButton(QStringLiteral("Sil"), this)))
{
    auto* kapat = AddControl(kIdOk, new QPushButton(QStringLiteral("&Kapat"), this));
    connect(m_sil, &QPushButton::clicked, this, &CHarcamalarDialog::Sil);
    connect(kapat, &QPushButton::clicked, this, &QDialog::accept);
    LayOutList(m_liste, {m_sil, kapat}, QStringLiteral("Toplam"), m_toplam);
}

void CHarcamalarDialog::OnInitDialog()
{
    m_liste->SetColumns(QStringLiteral("Tarih, 50;Açıklama, 80;Tutarı, 100, 2"));
    Fill();
    // No settings row allows no deletion, unlike SILME's own default.
    m_sil->setEnabled(CanDeleteExpenses(AyarIntOfRow(CAyar::Silme).value_or(0)));
}

void CHarcamalarDialog::Fill()
{
    m_liste->DeleteItems(kRowAny);
    // Emptied together with the list, since the set must describe exactly the rows shown.
    m_gonderilenler.clear();
    double toplam = 0;
    CLocalQuery query =
        LocalDatabase().ExecQuery(QStringLiteral("Select ID, Tarih, Aciklama, Tutar, SendServer from Harcama"));
    for (; !query.Eof(); query.NextRow()) {
        const int id = query.GetInt(0);
        const double tutar = query.GetFloat(3);
        toplam += tutar;
        // Inserting at 0 pushes earlier rows down, so the query's order is reversed: IDs read as
        // 1, 2, 3 appear as 3, 2, 1. The calls below therefore address row 0 as well.
        m_liste->InsertItem(0, query.GetText(1));
        m_liste->SetItemText(0, 1, query.GetText(2));
        m_liste->SetItemText(0, 2, HandheldFormat(QStringLiteral("%.02f"), tutar));
        m_liste->SetItemData(0, id);
        if (query.GetInt(4) == 1)
            m_gonderilenler.insert(id);
    }
    // The sum is taken from the stored amounts and formatted once, not added up from the row
    // texts: 1.5 and 2.25 give 3.75.
    m_toplam->setText(HandheldFormat(QStringLiteral("%.02f"), toplam));
}

void CHarcamalarDialog::Sil()
{
    const int row = m_liste->GetNextRow(kRowSelected, -1);
    if (row < 0)
        return;
    // The ID comes from the row's data, not its position, because a header click can reorder the
    // rows.
    const int id = m_liste->GetItemData(row);
    if (m_gonderilenler.contains(id)) {
        HandheldMessage(QStringLiteral("Server'e gönderilen harcamalar iptal edilemez.\r\n"), CMessageButtons::Ok,
                        HandheldCaption(), this);
        return;
    }
    {
        // The block ends the transaction before Fill reads the table again. The deletion and its
        // log entry are committed together.
        CLocalTransaction transaction;
        ExecLocalSQL(QStringLiteral("Delete From Harcama Where ID = ?"), {id});
        WriteLog(QStringLiteral("Harcama"), QStringLiteral("Silme"), QString::number(id));
        transaction.Commit();
    }
    Fill();
}

} // namespace zd
