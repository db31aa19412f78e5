/*
 * Collects the serial numbers of a new line and tests each one against the SERINO table before it
 * enters the list. The document type decides which row a serial must have, so the type, the stock
 * item and the serials used on other lines have to be set before entry starts. While the dialog is
 * open, one string list holds both those used serials and the ones entered here, which makes a
 * single duplicate test enough. On OK that list is rebuilt from the visible rows, so the caller
 * gets this line's serials alone.
 */
#include "handheld/sales/serinodialog.h"

#include "handheld/core/localdatabase.h"
#include "handheld/core/messagesink.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace zd {

namespace {

// The row a serial needs: Stokta one with STOKTA 1, Satilmis one with STOKTA 0, Yeni no row at all
// for the stock item.
enum class CSeriYonu { Stokta, Satilmis, Yeni };

// What the document's save does with the piece decides which row it must have.
CSeriYonu SeriYonuOf(int faturaTipi)
{
    switch (faturaTipi) {
    case 0: case 2: case 3: case 5: case 8: case 10:
        return CSeriYonu::Stokta;
    case 1:
        return CSeriYonu::Satilmis;
    // A type that is not listed, 4 for example, counts as one that brings in new serials.
    default:
        return CSeriYonu::Yeni;
    }
}

} // namespace

QString CheckSeriNo(int faturaTipi, int stokDBIND, const QString& seriNo)
{
    CLocalQuery query = LocalDatabase().ExecQuery(
        QStringLiteral("Select STOKTA From SERINO Where SERINO = ? And STOKDBIND = ? Order By ID Limit 1"),
        {seriNo, stokDBIND});
    const CSeriYonu yon = SeriYonuOf(faturaTipi);
    // For a new serial the value of STOKTA does not matter: a row of this stock item refuses it,
    // sold or not. The same text under another STOKDBIND is no obstacle.
    if (yon == CSeriYonu::Yeni)
        return query.Eof() ? QString() : QStringLiteral("Bu seri nosu zaten mevcut");
    // Type 1 wants STOKTA 0, so a piece still marked 1 gets the same "not found" message as a
    // serial without a row.
    const int stokta = yon == CSeriYonu::Stokta ? 1 : 0;
    if (query.Eof() || query.GetInt(0) != stokta)
        return QStringLiteral("Bu seri nosu bulunamadı...");
    return QString();
}

CSeriNoInputDialog::CSeriNoInputDialog(QWidget* parent)
    : CHandheldDialog(kTemplateId, QStringLiteral("Seri Numaraları"), parent)
    , m_seriNo(AddControl(kIdSeriNo, new QLineEdit(this)))
    , m_liste(AddControl(kIdListe, new QListWidget(this)))
{
    auto* ekle = AddControl(kIdEkle, new QPushButton(QStringLiteral("Ekle"), this));
    auto* sil = AddControl(kIdSil, new QPushButton(QStringLiteral("Seri No Sil"), this));
    connect(ekle, &QPushButton::clicked, this, [this] {
        Ekle();
        m_seriNo->setFocus();
    });
    connect(sil, &QPushButton::clicked, this, &CSeriNoInputDialog::Sil);

    auto* satir = new QHBoxLayout;
    satir->addWidget(new QLabel(QStringLiteral("Seri Nosu"), this));
    satir->addWidget(m_seriNo, 1);
    satir->addWidget(ekle);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(3);
    layout->addLayout(satir);
    layout->addWidget(m_liste, 1);
    layout->addWidget(sil);
    layout->addWidget(CreateOkCancelButtons());
}

void CSeriNoInputDialog::AddKullanilanSeriNo(const QString& seriNo)
{
    if (!m_seriNolari.contains(seriNo))
        m_seriNolari.append(seriNo);
}

void CSeriNoInputDialog::Ekle()
{
    const QString seriNo = m_seriNo->text();
    if (seriNo.isEmpty())
        return;
    // The list also holds serials from other lines, so this message can come for a text that is
    // not among the visible rows.
    if (m_seriNolari.contains(seriNo)) {
        HandheldMessage(QStringLiteral("Bu seri nosu zaten eklenmiş"), CMessageButtons::Ok, HandheldCaption(), this);
        return;
    }
    const QString hata = CheckSeriNo(m_faturaTipi, m_stokDBIND, seriNo);
    if (!hata.isEmpty()) {
        HandheldMessage(hata, CMessageButtons::Ok, HandheldCaption(), this);
        return;
    }
    m_seriNolari.append(seriNo);
    m_liste->addItem(seriNo);
    m_seriNo->clear();
}

void CSeriNoInputDialog::Sil()
{
    QListWidgetItem* item = m_liste->currentItem();
    // A list can have a current item that is not selected, so both are tested before a row is
    // offered for deletion.
    if (item == nullptr || !item->isSelected())
        return;
    if (HandheldMessage(QStringLiteral("Dikkat bu satır silinecektir.\r\nEmin misiniz?"), CMessageButtons::OkCancel,
                        QStringLiteral("Danışma"), this)
        != CMessageAnswer::Ok)
        return;
    // The serial leaves the duplicate list too, or it could not be entered again. The text is read
    // before the item goes; deleting the item takes its row out of the widget.
    m_seriNolari.removeOne(item->text());
    delete item;
}

void CSeriNoInputDialog::accept()
{
    // With A used on another line and B and C entered here, the list holds A, B, C until now and
    // B, C afterwards.
    m_seriNolari.clear();
    for (int i = 0; i < m_liste->count(); ++i)
        m_seriNolari.append(m_liste->item(i)->text());
    CHandheldDialog::accept();
}

bool CSeriNoInputDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_seriNo && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter adds the serial and is consumed, so that it does not travel on to the dialog,
        // where it could press a default button and close the entry.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Ekle();
            return true;
        }
    }
    return CHandheldDialog::eventFilter(watched, event);
}

} // namespace zd
