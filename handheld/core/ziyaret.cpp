/*
 * Records customer visits and lists the stored ones. The visit dialog fills its boxes when it
 * opens, loads a stored visit over them unless it is new, and on accept inserts or updates one
 * Ziyaret row. The customer box works with the DBIND of Musteri, while a visit keeps an ID of
 * TumMusteriler, so the code translates between the two on saving and loading. The list opens the
 * same dialog by visit ID and reads itself anew after a change or a deletion. SetZiyaret has to
 * come before the dialog runs, because OnInitDialog acts on the mode.
 */
#include "handheld/core/ziyaret.h"

#include "handheld/core/combotext.h"
#include "exchange/datafile/datetext.h"
#include "handheld/core/listekontrol.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/localtransaction.h"
#include "handheld/core/messagesink.h"
#include "handheld/core/musteribuldialog.h"
#include "handheld/core/rootbilgileri.h"
#include "handheld/core/utilities.h"
#include "platform/text/clock.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zd {

namespace {

const char* const kKonular[] = {"Stok Giriş Faturası", "Satış Faturası", "İade Faturası", "Sipariş",
                                "Tanışma", "Tahsilat", "Diğer"};
const char* const kSonuclar[] = {"Satış Yapıldı", "Sipariş Alındı", "Adres Bilgileri Alındı",
                                 "Tahsilat Yapıldı", "Adreste Bulunamadı", "Adres Yanlış",
                                 "İşlem Ertelendi", "İşlem Yapıldı", "Diğer"};

// The texts stored by earlier visits together with the fixed ones.
template <std::size_t N>
void FillWithStored(QComboBox& combo, const QString& sql, const char* const (&fixed)[N])
{
    QStringList texts;
    CLocalQuery query = LocalDatabase().ExecQuery(sql);
    for (; !query.Eof(); query.NextRow())
        texts.append(query.GetText(0));
    for (const char* text : fixed)
        texts.append(QString::fromUtf8(text));
    combo.addItems(SortedComboTexts(texts));
    // Adding items to an empty box selects the first one; -1 leaves the choice open, and Text then
    // gives an empty string.
    combo.setCurrentIndex(-1);
}

QString Text(const QComboBox& combo)
{
    return combo.currentIndex() < 0 ? QString() : combo.currentText();
}

// The first full-list row of the route customer: the ID a visit keeps; NULL when there is none.
QVariant TumMusteriId(const QString& dbind)
{
    if (dbind.isEmpty())
        return {};
    CLocalQuery query = LocalDatabase().ExecQuery(QStringLiteral("Select Min(ID) From TumMusteriler Where DBIND = ?"), {dbind});
    // Min without a matching row still yields one row, with NULL in it, so IsNull alone covers an
    // unknown DBIND.
    return query.IsNull(0) ? QVariant() : QVariant(query.GetInt(0));
}

int MaxZiyaretId()
{
    CLocalQuery query = LocalDatabase().ExecQuery(QStringLiteral("Select Max(ID) From Ziyaret"));
    // Read straight after the insert, where the highest ID is taken as that of the new visit; -1
    // stands for a table without rows.
    return query.GetInt(0, -1);
}

} // namespace

CZiyaretDialog::CZiyaretDialog(QWidget* parent)
    : CHandheldDialog(kTemplateId, QStringLiteral("Müşteri Ziyareti"), parent)
    , m_musteri(AddControl(kIdMusteri, new QComboBox(this)))
    , m_musteriBul(AddControl(kIdMusteriBul, new QPushButton(QStringLiteral("..."), this)))
    , m_tarih(AddControl(kIdTarih, new QDateEdit(this)))
    , m_konu(AddControl(kIdKonu, new QComboBox(this)))
    , m_sonuc(AddControl(kIdSonuc, new QComboBox(this)))
    , m_notlar(AddControl(kIdNotlar, new QPlainTextEdit(this)))
{
    m_root.Islem = QStringLiteral("Ziyaret");
    m_musteriBul->setFixedWidth(28);
    // Also the stored form: Kaydet writes the text of this field to Tarih.
    m_tarih->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    m_tarih->setCalendarPopup(true);
    connect(m_musteriBul, &QPushButton::clicked, this, &CZiyaretDialog::MusteriBul);

    auto* musteri = new QHBoxLayout;
    musteri->addWidget(m_musteri, 1);
    musteri->addWidget(m_musteriBul);
    auto* form = new QFormLayout;
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(new QLabel(QStringLiteral("Müşteri"), this), musteri);
    form->addRow(new QLabel(QStringLiteral("Tarih"), this), m_tarih);
    form->addRow(new QLabel(QStringLiteral("Konu"), this), m_konu);
    form->addRow(new QLabel(QStringLiteral("Sonuç"), this), m_sonuc);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(3);
    layout->addLayout(form);
    layout->addWidget(new QLabel(QStringLiteral("Notlar"), this));
    layout->addWidget(m_notlar, 1);
    layout->addWidget(CreateOkCancelButtons());
}

void CZiyaretDialog::SetZiyaret(int id, CMod mod)
{
    m_ziyaretId = id;
    m_mod = mod;
}

void CZiyaretDialog::OnInitDialog()
{
    // The boxes have to be filled before LoadZiyaret, which can select just what they hold.
    FillMusteriler();
    FillWithStored(*m_konu, QStringLiteral("Select Distinct Konu From Ziyaret "), kKonular);
    FillWithStored(*m_sonuc, QStringLiteral("Select Distinct Sonuc From Ziyaret "), kSonuclar);
    m_tarih->setDate(Clock::Today());
    if (m_mod == kModYeni)
        return;
    // LoadZiyaret can turn kModDuzelt into kModGoster for a sent visit, so view mode is tested
    // after it.
    LoadZiyaret();
    if (m_mod == kModGoster)
        SetViewMode(true);
    // The customer of a stored visit is fixed: the Update in Kaydet leaves MusteriID out.
    m_musteri->setEnabled(false);
    m_musteriBul->setEnabled(false);
}

void CZiyaretDialog::FillMusteriler()
{
    CLocalQuery query = LocalDatabase().ExecQuery(QStringLiteral("Select Unvani, DBIND From Musteri"));
    // Each item carries its DBIND as data, which SelectMusteri searches and ChosenDbind returns.
    for (; !query.Eof(); query.NextRow())
        AddSortedComboItem(*m_musteri, query.GetText(0), query.GetText(1));
    if (!m_root.Yazilacak) {
        m_musteri->setCurrentIndex(m_musteri->count() > 0 ? 0 : -1);
        return;
    }
    // A pending route record names its customer by CariID, an ID of Musteri. It is turned into the
    // DBIND, with the title as the second way to find the item, and the box is then locked so that
    // the visit stays with the route's customer.
    CLocalQuery route = LocalDatabase().ExecQuery(QStringLiteral("Select DBIND From Musteri Where ID = ?"), {m_root.CariID});
    SelectMusteri(route.Eof() ? QString() : route.GetText(0), m_root.Unvani);
    m_musteri->setEnabled(false);
    m_musteriBul->setEnabled(false);
}

void CZiyaretDialog::SelectMusteri(const QString& dbind, const QString& unvan)
{
    // An empty DBIND is not searched, as it could match an item whose own DBIND is empty.
    const int index = dbind.isEmpty() ? -1 : m_musteri->findData(dbind);
    if (index >= 0)
        m_musteri->setCurrentIndex(index);
    else
        SelectComboByStart(*m_musteri, unvan);
}

QString CZiyaretDialog::ChosenDbind() const
{
    return m_musteri->currentIndex() < 0 ? QString() : m_musteri->currentData().toString();
}

void CZiyaretDialog::LoadZiyaret()
{
    // The left join keeps a visit whose customer is not in TumMusteriler; its subject, result,
    // date and notes still load.
    CLocalQuery query = LocalDatabase().ExecQuery(
        QStringLiteral("Select Z.Konu, Z.Sonuc, Z.Tarih, Z.Aciklama, Z.SendServer, T.DBIND, T.Unvani From Ziyaret Z "
                       "Left Join TumMusteriler T On T.ID = Z.MusteriID Where Z.ID = ?"),
        {m_ziyaretId});
    if (query.Eof())
        return;
    SelectMusteri(query.GetText(5), query.GetText(6));
    SelectComboByStart(*m_konu, query.GetText(0));
    SelectComboByStart(*m_sonuc, query.GetText(1));
    const QDate tarih = ParseHandheldDate(query.GetText(2));
    // An unreadable date leaves the one set by OnInitDialog, which is today's.
    if (tarih.isValid())
        m_tarih->setDate(tarih);
    m_notlar->setPlainText(query.GetText(3));
    // A visit sent online stays as it was sent.
    if (m_mod == kModDuzelt && query.GetInt(4) == 1)
        m_mod = kModGoster;
}

void CZiyaretDialog::MusteriBul()
{
    const CMusteriSecimi secim = RunMusteriBul(0, this);
    if (secim.IsChosen())
        SelectMusteri(secim.dbind, secim.unvan);
}

void CZiyaretDialog::Kaydet()
{
    // The four values stand in the order both statements use. The update adds the ID behind them;
    // the insert puts KM and MusteriID before and IslemZamani after: 2 + 4 + 1 values for its
    // seven placeholders.
    const QVariantList texts{Text(*m_konu), Text(*m_sonuc), m_tarih->text(), m_notlar->toPlainText()};
    if (m_mod == kModDuzelt) {
        LocalDatabase().ExecDML(QStringLiteral("Update Ziyaret Set Konu = ?, Sonuc = ?, Tarih = ?, Aciklama = ? Where ID = ?"),
                                texts + QVariantList{m_ziyaretId});
        WriteLog(QStringLiteral("Ziyaret"), QStringLiteral("Düzeltme"), QString::number(m_ziyaretId));
    } else {
        LocalDatabase().ExecDML(QStringLiteral("Insert Into Ziyaret (KM, MusteriID, Konu, Sonuc, Tarih, Aciklama, IslemZamani) "
                                               "Values (?, ?, ?, ?, ?, ?, ?)"),
                                QVariantList{m_root.KM, TumMusteriId(ChosenDbind())} + texts
                                    + QVariantList{GetDateTimeText()});
        // Set before WriteRootKaydi so that the route record carries the ID of its visit.
        m_root.IslemID = MaxZiyaretId();
        WriteLog(QStringLiteral("Ziyaret"), QStringLiteral("Ekleme"), QString::number(m_root.IslemID));
        WriteRootKaydi(m_root);
    }
}

void CZiyaretDialog::accept()
{
    // This also covers a sent visit opened to be changed, as LoadZiyaret has set its mode to
    // kModGoster.
    if (m_mod == kModGoster)
        return;
    if (SaveAllOrNothing(QStringLiteral("Ziyaret"), [this] { Kaydet(); }))
        CHandheldDialog::accept();
}

CZiyaretlerDialog::CZiyaretlerDialog(QWidget* parent)
    : CHandheldDialog(kTemplateId, QStringLiteral("Müşteri Ziyaretleri"), parent)
    , m_liste(AddControl(kIdListe, new CListeKontrol(this)))
{
    auto* detay = AddControl(kIdDetay, new QPushButton(QStringLiteral("Detay"), this));
    auto* duzelt = AddControl(kIdDuzelt, new QPushButton(QStringLiteral("Düzelt"), this));
    auto* sil = AddControl(kIdSil, new QPushButton(QStringLiteral("Sil"), this));
    auto* kapat = AddControl(kIdOk, new QPushButton(QStringLiteral("&Kapat"), this));
    connect(detay, &QPushButton::clicked, this, &CZiyaretlerDialog::Detay);
    connect(duzelt, &QPushButton::clicked, this, &CZiyaretlerDialog::Duzelt);
    connect(sil, &QPushButton::clicked, this, &CZiyaretlerDialog::Sil);
    connect(kapat, &QPushButton::clicked, this, &QDialog::accept);
    LayOutList(m_liste, {detay, duzelt, sil, kapat});
}

void CZiyaretlerDialog::OnInitDialog()
{
    // The order is that of the first four columns selected in Fill.
    m_liste->SetColumns(QStringLiteral("Tarih, 80;Müşteri, 120;Konu, 100;Sonuç, 170"));
    Fill();
}

void CZiyaretlerDialog::Fill()
{
    m_liste->DeleteItems(kRowAny);
    // The inner join lists a visit just when its MusteriID has a row in TumMusteriler.
    CLocalQuery query = LocalDatabase().ExecQuery(
        QStringLiteral("Select Tarih, Musteri.Unvani, Konu, Sonuc, Ziyaret.ID from Ziyaret "
                       "Inner Join TumMusteriler Musteri On Musteri.ID = Ziyaret.MusteriID"));
    for (; !query.Eof(); query.NextRow()) {
        // Each row goes in at the top and moves the earlier ones down: visits read as 1, 2, 3
        // stand as 3, 2, 1. The select has no Order By, so the order depends on how the database
        // returns the rows.
        m_liste->InsertItem(0, query.GetText(0));
        for (int column = 1; column < 4; ++column)
            m_liste->SetItemText(0, column, query.GetText(column));
        // The visit's ID, by which Open and Sil find the visit of a row.
        m_liste->SetItemData(0, query.GetInt(4));
    }
}

void CZiyaretlerDialog::Open(CZiyaretDialog::CMod mod)
{
    const int row = m_liste->GetNextRow(kRowSelected, -1);
    if (row < 0)
        return;
    CZiyaretDialog dialog(this);
    // The mode is asked again once the dialog has closed, since it may have gone from kModDuzelt
    // to kModGoster.
    dialog.SetZiyaret(m_liste->GetItemData(row), mod);
    // A changed visit is shown as it now is.
    if (RunHandheldDialog(dialog) == QDialog::Accepted && dialog.Mod() == CZiyaretDialog::kModDuzelt)
        Fill();
}

void CZiyaretlerDialog::Detay()
{
    Open(CZiyaretDialog::kModGoster);
}

void CZiyaretlerDialog::Duzelt()
{
    Open(CZiyaretDialog::kModDuzelt);
}

void CZiyaretlerDialog::Sil()
{
    if (HandheldMessage(QStringLiteral("Dikkat bu Ziyaret silinecektir.\r\nEmin misiniz?"), CMessageButtons::OkCancel,
                        QStringLiteral("Danışma"), this)
        != CMessageAnswer::Ok)
        return;
    const int row = m_liste->GetNextRow(kRowSelected, -1);
    if (row < 0)
        return;
    const int id = m_liste->GetItemData(row);
    {
        // The block ends the transaction before Fill reads the table again.
        CLocalTransaction transaction;
        ExecLocalSQL(QStringLiteral("Delete From Ziyaret Where ID = ?"), {id});
        WriteLog(QStringLiteral("Ziyaret"), QStringLiteral("Silme"), QString::number(id));
        transaction.Commit();
    }
    Fill();
}

} // namespace zd
