/*
 * Lists a customer's documents that still have an open amount and returns the ID of the selected
 * one. OnInitDialog builds the columns and then fills them from the Zimmet table, with each row
 * carrying its document ID as item data. accept reads that ID back into m_evrakId, where -1 stands
 * for no choice and keeps the dialog open.
 */
#include "handheld/sales/zimmetevraklaridialog.h"

#include "handheld/core/documenthelpers.h"
#include "handheld/core/listekontrol.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/messagesink.h"
#include "handheld/core/printftext.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zd {

CZimmetEvraklariDialog::CZimmetEvraklariDialog(const QString& dbind, QWidget* parent)
    : CHandheldDialog(kTemplateId, QStringLiteral("Zimmetli evraklar"), parent)
    , m_dbind(dbind)
    , m_liste(AddControl(kIdListe, new CListeKontrol(this)))
    , m_firma(AddControl(kIdFirma, new QLabel(this)))
    , m_toplam(AddControl(kIdToplam, new QLabel(this)))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addWidget(m_firma);
    layout->addWidget(m_liste, 1);
    layout->addWidget(m_toplam);
    layout->addWidget(CreateOkCancelButtons());
}

void CZimmetEvraklariDialog::OnInitDialog()
{
    m_liste->InsertColumn(0, QStringLiteral("Belge"), CKolonHizasi::Left, 50);
    m_liste->InsertColumn(1, QStringLiteral("Vadesi"), CKolonHizasi::Left, 75);
    m_liste->InsertColumn(2, QStringLiteral("Tutarı"), CKolonHizasi::Right, 65);
    m_liste->InsertColumn(3, QStringLiteral("Ödenen"), CKolonHizasi::Right, 65);
    m_liste->InsertColumn(4, QStringLiteral("Kalan"), CKolonHizasi::Right, 65);
    m_liste->InsertColumn(5, QStringLiteral("Açıklama"), CKolonHizasi::Left, 350);
    m_liste->SetExtendedStyle(m_liste->ExtendedStyle() | CListeKontrol::kStyleFullRowSelect);
    // The columns must exist first, as Fill writes into columns 1 to 5.
    Fill();
}

void CZimmetEvraklariDialog::Fill()
{
    // The total comes from GetZimmetBakiye, not from adding up the rows below.
    m_toplam->setText(HandheldFormat(QStringLiteral("Evrak Toplamı: %.02f"), GetZimmetBakiye(m_dbind)));
    // A document is open while KALAN less TAHSILAT is above zero, nulls counting as 0. A customer
    // key that is not a number becomes 0 through toLongLong.
    CLocalQuery query = LocalDatabase().ExecQuery(
        QStringLiteral("Select coalesce(EVRAKTIPI, '1'), coalesce(VADE, '0'), coalesce(TUTAR, '0'), "
                       "coalesce(KESIDEEDEN, ''), coalesce(KALAN, '0'), coalesce(ID, -1), coalesce(TAHSILAT, '0'), "
                       "FIRMAADI From Zimmet Where FIRMAIND = ? And Coalesce(KALAN, 0) - Coalesce(TAHSILAT, 0) > 0"),
        {m_dbind.toLongLong()});
    QString firma;
    for (; !query.Eof(); query.NextRow()) {
        // The first name that is not blank serves as the heading; with no open document it stays
        // empty.
        if (firma.isEmpty())
            firma = query.GetText(7).trimmed();
        const double tutar = query.GetFloat(2);
        const double kalan = query.GetFloat(4);
        const double tahsilat = query.GetFloat(6);
        // A null EVRAKTIPI is read as 1, so such a document is shown as Senet.
        const int row = m_liste->InsertItem(m_liste->GetItemCount(),
                                            query.GetInt(0) == 1 ? QStringLiteral("Senet") : QStringLiteral("Çek"));
        m_liste->SetItemText(row, 1, query.GetText(1));
        m_liste->SetItemText(row, 2, HandheldFormat(QStringLiteral("%10.02f"), tutar));
        // TAHSILAT moves from the remaining to the paid side: amount 1000, KALAN 400 and TAHSILAT
        // 150 show 750 here and 250 in the next column, together 1000 again.
        m_liste->SetItemText(row, 3, HandheldFormat(QStringLiteral("%10.02f"), tutar - kalan + tahsilat));
        m_liste->SetItemText(row, 4, HandheldFormat(QStringLiteral("%10.02f"), kalan - tahsilat));
        m_liste->SetItemText(row, 5, HandheldFormat(QStringLiteral("Keşideci: %s"), query.GetText(3)));
        // A null ID is stored as -1, which accept treats like no selection.
        m_liste->SetItemData(row, query.GetInt(5, -1));
    }
    m_firma->setText(firma);
}

void CZimmetEvraklariDialog::accept()
{
    const int row = m_liste->GetNextRow(kRowSelected, -1);
    m_evrakId = row < 0 ? -1 : m_liste->GetItemData(row);
    if (m_evrakId == -1) {
        HandheldMessage(QStringLiteral("Evrak Seçilmedi"), CMessageButtons::Ok, HandheldCaption(), this);
        return;
    }
    CHandheldDialog::accept();
}

} // namespace zd
