/*
 * Identifies a customer by barcode for a new record, together with a kilometre reading and a
 * delivery address, and notes route visits in ROOT. GetRootBilgileri chooses between the route
 * dialog and GetRootMusteri by a setting; both run the same dialog class and copy its result with
 * FillRootKaydi after it was accepted. The dialog searches the local database again when either of
 * its text fields changes. WriteRootKaydi comes last, once the record carries its IslemID, and its
 * row feeds back: VisitedRootSira reads ROOT, so a written visit can raise the limit of the next
 * route dialog.
 */
#include "handheld/core/rootbilgileri.h"

#include "handheld/core/documenthelpers.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/messagesink.h"
#include "handheld/core/settings.h"
#include "platform/text/turkish.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace zd {

namespace {

const QString kBilinmiyor = QStringLiteral("Bilinmiyor");

QString MusteriTable(int faturaTipi)
{
    return GetMusteriTableName(faturaTipi);
}

} // namespace

// Max without grouping returns one row even when no customer matches, with NULL in it, so the 0
// for that case comes from GetInt's second argument rather than from the Eof test.
int VisitedRootSira(int faturaTipi)
{
    CLocalQuery query = LocalDatabase().ExecQuery(
        QStringLiteral("Select Max(Coalesce(ROOTSIRA, 0)) From %1 Where ID In (Select CariID From ROOT)")
            .arg(MusteriTable(faturaTipi)));
    return query.Eof() ? 0 : query.GetInt(0, 0);
}

std::optional<CRootMusterisi> FindRootMusterisi(int faturaTipi, const QString& barkod, int limit)
{
    // The table name goes in through arg because SQL cannot bind an identifier; the barcode is
    // bound as a value. With a highest visited position of 7, positions up to 8 match, including
    // earlier ones and customers without a position. The sum is made in qint64 so that a limit at
    // the top of int does not overflow.
    CLocalQuery query = LocalDatabase().ExecQuery(
        QStringLiteral("Select ID, FirmaKodu, Unvani From %1 Where BARKOD = ? And Coalesce(ROOTSIRA, 0) <= ?")
            .arg(MusteriTable(faturaTipi)),
        {barkod, qint64(limit) + 1});
    if (query.Eof())
        return std::nullopt;
    return CRootMusterisi{query.GetInt(0, -1), query.GetText(1), query.GetText(2)};
}

QStringList RootAdresleri(const QString& firmaKodu)
{
    QStringList adresler;
    CLocalQuery query =
        LocalDatabase().ExecQuery(QStringLiteral("Select ADRES From ADRESLER Where FirmaKodu = ?"), {firmaKodu});
    for (; !query.Eof(); query.NextRow())
        adresler.append(query.GetText(0));
    TurkishSort(adresler);
    return adresler;
}

int RootAdresId(const QString& firmaKodu, const QString& adres)
{
    CLocalQuery query = LocalDatabase().ExecQuery(
        QStringLiteral("Select ADRESID From ADRESLER Where FirmaKodu = ? And ADRES = ?"), {firmaKodu, adres});
    return query.Eof() ? 0 : query.GetInt(0, 0);
}

CRootBilgileriDialog::CRootBilgileriDialog(int mode, int faturaTipi, QWidget* parent)
    : CHandheldDialog(kTemplateId, QStringLiteral("Root Bilgileri"), parent)
    , m_mode(mode)
    , m_faturaTipi(faturaTipi)
    , m_musteri(AddControl(kIdMusteri, new QLineEdit(this)))
    , m_kmEdit(AddControl(kIdKm, new QLineEdit(this)))
    , m_adresler(AddControl(kIdAdres, new QComboBox(this)))
    , m_unvan(AddControl(kIdUnvan, new QLabel(kBilinmiyor, this)))
{
    // A scanned barcode is not shown: the salesman must be at the customer to read it.
    m_musteri->setEchoMode(QLineEdit::Password);
    m_kmEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_kmEdit));
    m_unvan->setWordWrap(true);
    m_adresler->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_adresler->setMinimumContentsLength(8);

    auto* form = new QFormLayout;
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(new QLabel(QStringLiteral("Müşteri"), this), m_musteri);
    form->addRow(new QLabel(QStringLiteral("Ünvanı"), this), m_unvan);
    form->addRow(new QLabel(QStringLiteral("Adres"), this), m_adresler);
    form->addRow(new QLabel(QStringLiteral("KM"), this), m_kmEdit);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->addLayout(form);
    layout->addStretch();
    layout->addWidget(CreateOkCancelButtons());
    // The button exists only after CreateOkCancelButtons, and the connections come last because
    // RefreshMusteri dereferences m_ok.
    m_ok = Control<QPushButton>(kIdOk);
    m_ok->setEnabled(false);

    connect(m_musteri, &QLineEdit::textChanged, this, [this] { RefreshMusteri(); });
    connect(m_kmEdit, &QLineEdit::textChanged, this, [this] { RefreshMusteri(); });
}

void CRootBilgileriDialog::OnInitDialog()
{
    m_unvan->setText(kBilinmiyor);
    // The limit has to be set before the kilometre text: changing that text fires RefreshMusteri,
    // which searches with m_limit.
    m_limit = m_mode == kModeSerbest ? kSerbestLimit : VisitedRootSira(m_faturaTipi);
    m_kmEdit->setText(QStringLiteral("0"));
    m_musteri->setFocus();
}

// The validator lets the field be empty, which reads as 0 here. So does a number too large for
// int, such as 99999999999, and in both cases OK stays disabled.
int CRootBilgileriDialog::TypedKm() const
{
    return m_kmEdit->text().toInt();
}

// Replaces m_found on each call, so a customer found for an earlier barcode cannot stay behind
// once the text has changed. It runs on text changes, on leaving either field and on Enter in the
// barcode field.
void CRootBilgileriDialog::RefreshMusteri()
{
    const QString barkod = m_musteri->text();
    std::optional<CRootMusterisi> found;
    if (!barkod.isEmpty())
        found = FindRootMusterisi(m_faturaTipi, barkod, m_limit);
    if (!found) {
        m_found = {};
        m_ok->setEnabled(false);
        m_unvan->setText(kBilinmiyor);
        return;
    }
    m_found = *found;
    m_unvan->setText(m_found.unvan);
    if (!m_found.unvan.isEmpty())
        FillAdresler();
    m_ok->setEnabled(TypedKm() > 0);
}

// Refilled at every refresh, so a chosen address is kept when the customer still has it.
void CRootBilgileriDialog::FillAdresler()
{
    // Must be read before clear(), which also empties the current text.
    const QString chosen = m_adresler->currentText();
    m_adresler->clear();
    m_adresler->addItems(RootAdresleri(m_found.firmaKodu));
    const int kept = m_adresler->findText(chosen, Qt::MatchExactly);
    // findText answers -1 for an address this customer lacks, and the first one is chosen instead.
    // With no addresses the current text is empty, which later gives AdresID 0.
    m_adresler->setCurrentIndex(kept >= 0 ? kept : 0);
}

// Takes the fields over before closing, since FillRootKaydi reads m_adres and m_km and not the
// widgets.
void CRootBilgileriDialog::accept()
{
    m_adres = m_adresler->currentText();
    m_km = TypedKm();
    CHandheldDialog::accept();
}

void CRootBilgileriDialog::FillRootKaydi(RootKaydi& root) const
{
    // -1 is the id of a default CRootMusterisi, which m_found returns to whenever a search fails.
    if (m_found.id == -1)
        return;
    root.CariID = m_found.id;
    root.Unvani = m_found.unvan;
    root.Adres = m_adres;
    root.AdresID = m_adres.isEmpty() ? 0 : RootAdresId(m_found.firmaKodu, m_adres);
    root.KM = m_km;
}

// Enter is consumed whichever control is watched, because QDialog would otherwise press its
// default button. Focus changes are only observed and still reach the base class.
bool CRootBilgileriDialog::eventFilter(QObject* watched, QEvent* event)
{
    const bool field = watched == m_musteri || watched == m_kmEdit;
    if (event->type() == QEvent::FocusOut && field)
        RefreshMusteri();
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == m_musteri)
                RefreshMusteri();
            else if (watched == m_kmEdit)
                focusNextChild();
            return true;
        }
    }
    return CHandheldDialog::eventFilter(watched, event);
}

// A NULL column does not arrive as "null": the settings deliver it as 0, which is off. toInt gives
// 0 for text that is no number, so " 1 " is on, while "2" and the empty text are off.
bool IsRootAuyOn(const QString& rootAuy)
{
    return rootAuy.contains(QStringLiteral("null")) || rootAuy.trimmed().toInt() == 1;
}

bool GetRootBilgileri(RootKaydi& root)
{
    // An empty settings table counts as off. Cancelling the route dialog further down returns with
    // the record untouched.
    const std::optional<QString> rootAuy = AyarTextOfRow(CAyar::RootAuy);
    if (!rootAuy || !IsRootAuyOn(*rootAuy)) {
        root.Yazilacak = false;
        return GetRootMusteri(root);
    }
    CRootBilgileriDialog dialog(CRootBilgileriDialog::kModeRootSirasi, root.FaturaTipi);
    if (RunHandheldDialog(dialog) != QDialog::Accepted)
        return false;
    dialog.FillRootKaydi(root);
    root.Yazilacak = true;
    return true;
}

bool GetRootMusteri(RootKaydi& root)
{
    // A NULL SILME arrives as 0, so the bit is clear and the dialog is skipped with the record
    // unchanged.
    const std::optional<int> silme = AyarIntOfRow(CAyar::Silme);
    if (silme && !HasBit(*silme, kSilmeMusteriArama))
        return true;
    CRootBilgileriDialog dialog(CRootBilgileriDialog::kModeSerbest, root.FaturaTipi);
    if (RunHandheldDialog(dialog) != QDialog::Accepted) {
        root.CariID = -1;
        return false;
    }
    dialog.FillRootKaydi(root);
    return true;
}

void WriteRootKaydi(RootKaydi root)
{
    // A customer chosen through the free-mode branch of GetRootBilgileri arrives with the flag
    // cleared, so that choice adds no ROOT row.
    if (!root.Yazilacak)
        return;
    ExecLocalSQL(QStringLiteral("Insert Into Root(CariID, Islem, KM, IslemID) Values (?, ?, ?, ?)"),
                 {root.CariID, root.Islem, root.KM, root.IslemID});
}

} // namespace zd
