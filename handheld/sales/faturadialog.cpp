/*
 * Runs the entry dialog for sales documents, from choosing the customer to handing the document
 * over for saving. OnInitDialog prepares the fields, and then LoadFatura or InitYeniBelge can
 * supply lines; the line dialogs add more through TakeSatirlar and AddSatir. A list row holds only
 * a key to its record in m_kayitlar, so rows and records must be added and removed together. After
 * a change the totals are rebuilt from the records, then shown, and the lira total is taken from
 * the shown text last. accept checks limits and number and leaves the saving to a hook.
 */
#include "handheld/sales/faturadialog.h"

#include "exchange/datafile/datetext.h"
#include "handheld/core/documenthelpers.h"
#include "handheld/core/featuregates.h"
#include "handheld/core/listekontrol.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/menucommands.h"
#include "handheld/core/messagesink.h"
#include "handheld/core/musteribuldialog.h"
#include "handheld/core/printftext.h"
#include "handheld/core/settings.h"
#include "handheld/core/utilities.h"
#include "handheld/sales/faturafiatdegisdialog.h"
#include "handheld/sales/faturakaydi.h"
#include "handheld/sales/faturakontrolleri.h"
#include "handheld/sales/eskisiparisdialog.h"
#include "handheld/sales/faturayukleme.h"
#include "handheld/sales/faturaziyaret.h"
#include "handheld/sales/musterikombo.h"
#include "handheld/sales/odemeiskontodialog.h"
#include "handheld/sales/ozelkodlardialog.h"
#include "handheld/sales/riskdialog.h"
#include "handheld/sales/urundetaydialog.h"
#include "handheld/sales/urunekledialog.h"
#include "platform/text/clock.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace zd {

namespace {

// Right-aligned in ten characters with two decimals: 1234.5 becomes three spaces and "1234.50".
QString Tutar10(double value)
{
    return HandheldFormat(QStringLiteral("%10.02f"), value);
}

} // namespace

// One set of hooks shared by all dialogs. The local static is built on the first call, so code
// that registers a hook during start-up does not depend on initialization order.
CFaturaDialogHooks& FaturaDialogHooks()
{
    static CFaturaDialogHooks hooks;
    return hooks;
}

// The title also serves as the subject of the visit that WriteIptalZiyareti records. Numbers
// without a case, such as 10 and 11, give an empty text, and OnInitDialog then leaves the window
// title alone.
QString CFaturaDialog::BaslikOf(int faturaTipi)
{
    switch (faturaTipi) {
    case 0: return QStringLiteral("Satış Faturası");
    case 1: return QStringLiteral("Satıştan İade Faturası");
    case 2: return QStringLiteral("Stok Çıkış Fişi");
    case 3: return QStringLiteral("Satış İrsaliyesi");
    case 4: return QStringLiteral("Alış Faturası");
    case 5: return QStringLiteral("Alıştan İade Faturası");
    case 6: return QStringLiteral("Stok Giriş Fişi");
    case 7: return QStringLiteral("Alış İrsaliyesi");
    case 8: return QStringLiteral("Alınan Sipariş Fişi");
    case 9: return QStringLiteral("Verilen Sipariş Fişi");
    case 12: return QStringLiteral("Hurda Alım");
    case 13: return QStringLiteral("Kupon Alım");
    default: return QString();
    }
}

CFaturaDialog::CFaturaDialog(QWidget* parent)
    : CHandheldDialog(kTemplateId, QString(), parent)
    , m_musteri(AddControl(kIdMusteri, new QComboBox(this)))
    , m_tarih(AddControl(kIdTarih, new QDateEdit(this)))
    , m_belgeNoAlani(AddControl(kIdBelgeNo, new QLineEdit(this)))
    , m_musteriBul(AddControl(kIdMusteriBul, KucukButon(QStringLiteral("..."), this)))
    , m_liste(AddControl(kIdListe, new CListeKontrol(this)))
    , m_bakiye(AddControl(kIdBakiye, SaltOkunurAlan(this)))
    , m_paraBirimi(AddControl(kIdParaBirimi, SaltOkunurAlan(this)))
    , m_araToplam(AddControl(kIdAraToplam, SaltOkunurAlan(this)))
    , m_kdv(AddControl(kIdKdv, SaltOkunurAlan(this)))
    , m_toplam(AddControl(kIdToplam, SaltOkunurAlan(this)))
    , m_iskonto(AddControl(kIdIskonto, SaltOkunurAlan(this)))
    , m_parcaSayisiEtiketi(AddControl(kIdParcaSayisi, new QLabel(this)))
    , m_tlToplam(AddControl(kIdTLToplam, new QLabel(this)))
    , m_araIslemKutusu(AddControl(kIdAraIslem, new QCheckBox(this)))
    , m_kapali(AddControl(kIdKapali, new QCheckBox(QStringLiteral("Kapat"), this)))
{
    m_root.Islem = QStringLiteral("Satis");
    // The popup may be wider than the narrow field, so long titles stay readable; the ignored
    // width below stops those titles from widening the whole dialog.
    m_musteri->view()->setMinimumWidth(500);
    m_musteri->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_tarih->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // The pattern lets an empty field through as well. QLineEdit emits editingFinished only for
    // acceptable input, so clearing the number still reaches OnBelgeNoKillFocus, which then
    // disables OK.
    m_belgeNoAlani->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    m_paraBirimi->setAlignment(Qt::AlignLeft);
    m_paraBirimi->setMaximumWidth(60);

    auto* ust = new QGridLayout;
    ust->setSpacing(2);
    ust->addWidget(new QLabel(QStringLiteral("Mşt"), this), 0, 0);
    ust->addWidget(m_musteri, 0, 1, 1, 3);
    ust->addWidget(m_musteriBul, 0, 4);
    m_musteriBul->setMaximumWidth(28);
    ust->addWidget(new QLabel(QStringLiteral("Trh"), this), 1, 0);
    ust->addWidget(m_tarih, 1, 1);
    ust->addWidget(new QLabel(QStringLiteral("No"), this), 1, 2);
    ust->addWidget(m_belgeNoAlani, 1, 3, 1, 2);
    ust->addWidget(new QLabel(QStringLiteral("Bakiye"), this), 2, 0);
    ust->addWidget(m_bakiye, 2, 1);
    ust->addWidget(new QLabel(QStringLiteral("PB"), this), 2, 2);
    ust->addWidget(m_paraBirimi, 2, 3, 1, 2);
    ust->setColumnStretch(1, 3);
    ust->setColumnStretch(3, 2);

    auto* toplamlar = new QGridLayout;
    toplamlar->setSpacing(2);
    toplamlar->addWidget(AddControl(10078, new QLabel(this)), 0, 0);
    toplamlar->addWidget(m_araToplam, 0, 1);
    toplamlar->addWidget(AddControl(10082, new QLabel(this)), 0, 2);
    toplamlar->addWidget(m_kdv, 0, 3);
    toplamlar->addWidget(AddControl(10087, new QLabel(QStringLiteral("Isk."), this)), 1, 0);
    toplamlar->addWidget(m_iskonto, 1, 1);
    toplamlar->addWidget(AddControl(10085, new QLabel(this)), 1, 2);
    toplamlar->addWidget(m_toplam, 1, 3);
    toplamlar->addWidget(m_parcaSayisiEtiketi, 2, 0, 1, 2);
    toplamlar->addWidget(m_tlToplam, 2, 2, 1, 2);

    struct ButonTanimi {
        int id;
        const char* text;
    };
    const ButonTanimi tanimlar[] = {
        {kIdEkle, "Ekle"},       {kIdSil, "Sil"},        {kIdOzelKod, "Ö.Kod"},     {kIdOdemeIskonto, "Od./Isk."},
        {kIdDepo, "Depo"},       {kIdStokEkle, "Stok E."}, {kIdSiparisler, "Siparişler"}, {kIdKupon, "Kupon"},
        {kIdRisk, "Risk"},       {kIdIade, "İade"},      {kIdInase, "INASE"}};
    auto* butonlar = new QGridLayout;
    butonlar->setSpacing(1);
    int sira = 0;
    for (const ButonTanimi& tanim : tanimlar) {
        QPushButton* buton = AddControl(tanim.id, KucukButon(QString::fromUtf8(tanim.text), this));
        // Four buttons to a row: the fifth, "Depo", has sira 4 and lands in row 1, column 0; the
        // last, with sira 10, in row 2, column 2.
        butonlar->addWidget(buton, sira / 4, sira % 4);
        ++sira;
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addLayout(ust);
    layout->addWidget(m_liste, 1);
    layout->addLayout(toplamlar);
    layout->addLayout(butonlar);
    auto* alt = new QHBoxLayout;
    alt->setSpacing(2);
    alt->addWidget(m_araIslemKutusu);
    alt->addWidget(m_kapali);
    alt->addWidget(CreateOkCancelButtons(), 1);
    layout->addLayout(alt);
    // OK and cancel come from CreateOkCancelButtons, so they can be looked up only after that
    // call.
    m_tamam = Control<QPushButton>(kIdOk);
    m_iptal = Control<QPushButton>(kIdCancel);
    for (QPushButton* buton : {m_tamam, m_iptal})
        buton->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);

    connect(m_musteriBul, &QPushButton::clicked, this, &CFaturaDialog::OnMusteriBul);
    connect(m_musteri, &QComboBox::currentIndexChanged, this, &CFaturaDialog::OnMusteriDegisti);
    connect(m_belgeNoAlani, &QLineEdit::editingFinished, this, &CFaturaDialog::OnBelgeNoKillFocus);
    connect(Control<QPushButton>(kIdEkle), &QPushButton::clicked, this, &CFaturaDialog::OnEkle);
    connect(Control<QPushButton>(kIdSil), &QPushButton::clicked, this, &CFaturaDialog::OnSil);
    connect(Control<QPushButton>(kIdStokEkle), &QPushButton::clicked, this, &CFaturaDialog::OnStokEkle);
    connect(Control<QPushButton>(kIdSiparisler), &QPushButton::clicked, this, &CFaturaDialog::OnSiparisler);
    connect(Control<QPushButton>(kIdKupon), &QPushButton::clicked, this, &CFaturaDialog::OnKupon);
    connect(Control<QPushButton>(kIdIade), &QPushButton::clicked, this, &CFaturaDialog::OnIade);
    connect(Control<QPushButton>(kIdOdemeIskonto), &QPushButton::clicked, this, &CFaturaDialog::OnOdemeIskonto);
    connect(Control<QPushButton>(kIdOzelKod), &QPushButton::clicked, this, &CFaturaDialog::OnOzelKod);
    connect(Control<QPushButton>(kIdRisk), &QPushButton::clicked, this, &CFaturaDialog::OnRisk);
    // The stock button has no method of its own: it runs the registered menu command, and
    // OnInitDialog disables it when that command is not registered.
    connect(Control<QPushButton>(kIdDepo), &QPushButton::clicked, this,
            [this] { RunMenuCommand(kCmdAracEnvanteri, this); });
    connect(m_liste, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { OnSatirDegis(index.row()); });
}

// Has to run before the dialog opens, because FillMusteriler decides by CariID whether the
// customer is fixed. Islem is set again since the assignment overwrites the value given in the
// constructor.
void CFaturaDialog::SetRootKaydi(const RootKaydi& root)
{
    m_root = root;
    m_root.Islem = QStringLiteral("Satis");
}

// Set these before opening too: OnInitDialog shows the currency, and both line conversion and
// totals use the rates.
void CFaturaDialog::SetDoviz(const QString& doviz, double dolarKuru, double euroKuru)
{
    m_baslik.kurlar = {doviz, dolarKuru, euroKuru};
}

void CFaturaDialog::OnInitDialog()
{
    Control<QLabel>(10078)->setText(QStringLiteral("Tutarı"));
    Control<QLabel>(10082)->setText(QStringLiteral("KDV"));
    Control<QLabel>(10085)->setText(QStringLiteral("Toplam"));
    m_araIslemKutusu->setText(QStringLiteral("Ara İ."));
    Control<QPushButton>(kIdSiparisler)->setText(QStringLiteral("Siparişler"));
    m_iptal->setText(QStringLiteral("İptal"));
    m_liste->InsertColumn(0, QStringLiteral("S. Kodu"), CKolonHizasi::Left, 50);
    m_liste->InsertColumn(1, QStringLiteral("Cinsi"), CKolonHizasi::Left, 75);
    m_liste->InsertColumn(2, QStringLiteral("Miktarı"), CKolonHizasi::Right, 75);
    m_liste->InsertColumn(3, QStringLiteral("Fiatı"), CKolonHizasi::Right, 75);
    m_liste->InsertColumn(4, QStringLiteral("Tutarı"), CKolonHizasi::Right, 75);
    m_liste->InsertColumn(5, QStringLiteral("Döviz"), CKolonHizasi::Right, 40);
    m_liste->InsertColumn(6, QStringLiteral("Birimi"), CKolonHizasi::Right, 75);
    m_liste->SetExtendedStyle(m_liste->ExtendedStyle() | CListeKontrol::kStyleFullRowSelect);

    // Must come before the check box is set and before OnMusteriDegisti runs: for a saved document
    // it loads m_araIslem, which both of them use.
    FillMusteriler();

    const bool siparis = m_faturaTipi == 8 || m_faturaTipi == 9;
    // Without this setting the opening ends here, with the customers filled but no number, date or
    // totals set and the acilis hook not run.
    const std::optional<int> ilkFatNo = AyarIntOfRow(CAyar::IlkFatNo);
    if (!ilkFatNo)
        return;
    m_ozelKod1 = AyarText(CAyar::OzelKod1);
    // The close box starts ticked only for types 0 and 2, and only when the settings carry the
    // kSilmeKapat bit.
    const bool kapaliOnayari =
        (m_faturaTipi == 0 || m_faturaTipi == 2) && HasBit(AyarInt(CAyar::Silme), kSilmeKapat);
    // Orders, types 8 and 9, pass 1 in place of the configured first number.
    m_belgeNoAlani->setText(QString::number(ProposeFaturaNo(m_faturaTipi, siparis ? 1 : *ilkFatNo)));

    // TarihText returns the field's text as displayed, so this format is also the one in which the
    // date is handed on.
    m_tarih->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    m_tarih->setDate(Clock::Today());
    SetTamamEnabled(!m_belgeNoAlani->text().isEmpty() && !m_belgeNo.isEmpty() && m_liste->GetItemCount() > 0);

    // Called directly because the combo box signals only a change of index; a customer who was
    // already current would otherwise bring no balance or defaults.
    OnMusteriDegisti();
    const QString baslik = BaslikOf(m_faturaTipi);
    if (!baslik.isEmpty())
        setWindowTitle(baslik);
    ShowToplamlar();

    m_araIslemKutusu->setChecked(m_araIslem);
    m_kapali->setChecked(false);
    Control<QPushButton>(kIdKupon)->setVisible(m_faturaTipi == 0 || m_faturaTipi == 6 || m_faturaTipi == 12);
    const bool kapatGorunur = m_faturaTipi == 0 || m_faturaTipi == 2;
    m_kapali->setVisible(kapatGorunur);
    m_kapali->setChecked(kapatGorunur && kapaliOnayari);

    m_paraBirimi->setText(m_baslik.kurlar.doviz);

    // Visibility above depends on the document type alone, while these gates disable what is not
    // allowed for it. The piece count is the exception and gets hidden.
    Control<QPushButton>(kIdStokEkle)->setEnabled(IsModulFeatureAllowed(1, m_faturaTipi));
    Control<QPushButton>(kIdSiparisler)->setEnabled(IsModulFeatureAllowed(2, m_faturaTipi));
    Control<QPushButton>(kIdKupon)->setEnabled(IsModulFeatureAllowed(3, m_faturaTipi));
    m_kapali->setEnabled(IsModulFeatureAllowed(5, m_faturaTipi));
    Control<QPushButton>(kIdRisk)->setEnabled(IsModulFeatureAllowed(4, m_faturaTipi));
    Control<QPushButton>(kIdOzelKod)->setEnabled(IsModulFeatureAllowed(13, m_faturaTipi));
    Control<QPushButton>(kIdOdemeIskonto)->setEnabled(IsModulFeatureAllowed(9, m_faturaTipi));
    Control<QPushButton>(kIdDepo)->setEnabled(MenuCommands().contains(kCmdAracEnvanteri));
    m_parcaSayisiEtiketi->setVisible(IsModulFeatureAllowed(6, m_faturaTipi));
    Control<QPushButton>(kIdInase)->setVisible(false);
    Control<QPushButton>(kIdIade)->setVisible(m_faturaTipi == 0);
    // Runs after the fields, totals and gates are set, so what the hook changes is not overwritten
    // by this method.
    if (FaturaDialogHooks().acilis)
        FaturaDialogHooks().acilis(*this);
    m_belgeNoAlani->setFocus();
}

// Customers

CMusteriAnahtari CFaturaDialog::Musteri() const
{
    return MusteriOfEntry(*m_musteri);
}

QString CFaturaDialog::Unvan() const
{
    return m_musteri->currentText();
}

QString CFaturaDialog::TarihText() const
{
    return m_tarih->text();
}

QString CFaturaDialog::BelgeNoText() const
{
    return m_belgeNoAlani->text();
}

QString CFaturaDialog::ToplamAlani() const
{
    return m_toplam->text();
}

bool CFaturaDialog::KapaliSecili() const
{
    return m_kapali->isChecked();
}

bool CFaturaDialog::AraIslemSecili() const
{
    return m_araIslemKutusu->isChecked();
}

void CFaturaDialog::FillMusteriler()
{
    m_musteri->clear();
    // A CariID other than -1 fixes the customer: it becomes the entry and searching is switched
    // off. m_musteriDBIND first holds the CariID as text and is replaced by the real DBIND once
    // OnMusteriDegisti finds the customer's row.
    if (m_root.CariID != -1) {
        const QString tablo = GetMusteriTableName(m_faturaTipi);
        CLocalQuery query =
            LocalDatabase().ExecQuery(QStringLiteral("Select DBIND From %1 Where ID = ?").arg(tablo), {m_root.CariID});
        AddMusteriEntry(*m_musteri, m_root.Unvani, {tablo, m_root.CariID, query.Eof() ? QString() : query.GetText(0)});
        m_musteri->setCurrentIndex(0);
        m_musteriBul->setEnabled(false);
        m_musteriDBIND = QString::number(m_root.CariID);
    }
    // Only a new document without a fixed customer gets a list to choose from. In the other modes
    // the customer is locked and the AraIslem mark is read from the saved document.
    if (m_acilisModu == Yeni) {
        if (m_root.CariID == -1)
            FillMusteriListesi();
        else
            m_musteri->setEnabled(false);
        return;
    }
    // By its ID: a return companion carries the sale's number.
    CLocalQuery query =
        LocalDatabase().ExecQuery(QStringLiteral("Select AraIslem From Fatura Where ID = ?"), {m_faturaId});
    m_araIslem = !query.Eof() && query.GetInt(0) == 1;
    m_musteri->setEnabled(false);
}

void CFaturaDialog::FillMusteriListesi()
{
    const std::optional<int> doldur = AyarIntOfRow(CAyar::MusteriDoldur);
    if (!doldur)
        return;
    // With any value but 1 the combo box stays empty and locked, and the customer is chosen
    // through the search button instead.
    if (*doldur != 1) {
        m_musteri->setEnabled(false);
        return;
    }
    m_siralama = AyarTextOfRow(CAyar::MusteriSiralama).value_or(QStringLiteral("Unvani"));
    QString tablo;
    QString sql;
    // There are three sources. A sale to new customers lists only negative DBINDs, so -12 appears
    // and 345 does not; a normal document lists its type's whole table; with m_araIslem set, the
    // list holds the customers of TumMusteriler that are not in Musteri.
    if (m_yeniMusteriSatisi) {
        tablo = GetMusteriTableName(m_faturaTipi, m_araIslem);
        // Table and sort column are put into the text because a bound parameter can only stand for
        // a value, not for a name.
        sql = QStringLiteral("Select ID, DBIND, Unvani From %1 Where Cast(DBIND As Integer) < 0 Order By %2")
                  .arg(tablo, ReadMusteriSiralama(tablo));
    } else if (!m_araIslem) {
        tablo = GetMusteriTableName(m_faturaTipi);
        sql = QStringLiteral("Select ID, DBIND, Unvani From %1 Order By %2").arg(tablo, ReadMusteriSiralama(tablo));
    } else {
        tablo = QStringLiteral("TumMusteriler");
        // A route customer without a DBIND must not empty the list (NOT IN over a NULL).
        sql = QStringLiteral("Select ID, DBIND, Unvani From TumMusteriler Where DBIND Not In "
                             "(Select DBIND From Musteri Where DBIND Is Not Null) Order By Unvani");
    }
    CLocalQuery query = LocalDatabase().ExecQuery(sql);
    for (; !query.Eof(); query.NextRow())
        AddMusteriEntry(*m_musteri, query.GetText(2), {tablo, query.GetInt(0, -1), query.GetText(1)});
    // Adding the first entry to an empty combo box already makes it current, so this may signal
    // nothing; the call below loads the customer in either case.
    m_musteri->setCurrentIndex(m_musteri->count() > 0 ? 0 : -1);
    OnMusteriDegisti();
}

// Loads what depends on the customer: DBIND, payment term, discount and balance. The line dialogs
// take their defaults from these members, so each way of changing the customer has to end here.
// With no entry, or no matching row, the previous values stay.
void CFaturaDialog::OnMusteriDegisti()
{
    const CMusteriAnahtari anahtar = Musteri();
    if (anahtar.tablo.isEmpty())
        return;
    const QString tablo = m_araIslem ? QStringLiteral("TumMusteriler") : GetMusteriTableName(m_faturaTipi);
    // An ID counts only within its own table. When the entry comes from a different table than the
    // one queried, the row is looked up by DBIND, which the tables share.
    const bool ayniTablo = anahtar.tablo == tablo;
    // The balance is Bakiye plus Satis minus Tahsilat: 100, 50 and 30 give 120. Coalesce turns a
    // missing amount into 0, since a single NULL would make the whole sum NULL.
    CLocalQuery query = LocalDatabase().ExecQuery(
        QStringLiteral("Select DBIND, OPSIYON, ISKONTO, Coalesce(Bakiye, 0) + Coalesce(Satis, 0) - "
                       "Coalesce(Tahsilat, 0) From %1 Where %2 = ?")
            .arg(tablo, ayniTablo ? QStringLiteral("ID") : QStringLiteral("DBIND")),
        {ayniTablo ? QVariant(anahtar.id) : QVariant(anahtar.dbind)});
    if (query.Eof())
        return;
    m_musteriDBIND = query.GetText(0);
    m_musteriOpsiyon = query.GetText(1, QStringLiteral("0"));
    m_musteriIskonto = query.GetText(2, QStringLiteral("0"));
    const double bakiye = query.GetFloat(3);
    m_bakiye->setText(BakiyeText(bakiye));
}

void CFaturaDialog::OnMusteriBul()
{
    const CMusteriSecimi secim = RunMusteriBul(m_faturaTipi, this);
    if (!secim.IsChosen())
        return;
    SelectMusteriEntry(*m_musteri, secim.unvan, {GetMusteriTableName(m_faturaTipi), secim.id, secim.dbind});
    // The chosen customer may already be the current entry, in which case the combo box sends no
    // signal.
    OnMusteriDegisti();
}

// Number and limits

void CFaturaDialog::OnBelgeNoKillFocus()
{
    // Leaving the number field re-evaluates OK: it needs a number and at least one line.
    SetTamamEnabled(!m_belgeNoAlani->text().isEmpty() && m_liste->GetItemCount() > 0);
}

void CFaturaDialog::SetTamamEnabled(bool enabled)
{
    // An empty number never reaches the count.
    m_tamam->setEnabled(enabled && !m_belgeNoAlani->text().isEmpty());
}

bool CFaturaDialog::CheckFaturaNo()
{
    // The zd:: is needed because this method hides the free function of the same name. An empty
    // answer means the number is accepted; any other text is the reason shown to the user.
    const QString neden = zd::CheckFaturaNo(m_belgeNoAlani->text(), m_faturaTipi, m_acilisModu == Duzelt);
    if (neden.isEmpty())
        return true;
    HandheldMessage(neden, CMessageButtons::Ok, HandheldCaption(), this);
    m_belgeNoAlani->setFocus();
    return false;
}

bool CFaturaDialog::CheckLimitler()
{
    CLimitBilgisi bilgi;
    bilgi.faturaTipi = m_faturaTipi;
    bilgi.kapali = m_kapali->isChecked();
    bilgi.duzeltme = m_acilisModu == Duzelt;
    bilgi.musteriDBIND = Musteri().dbind;
    bilgi.unvan = Unvan();
    // The total is read back from its field, so the limits are compared with the rounded amount
    // the user sees.
    bilgi.toplam = TextAsDouble(m_toplam->text());
    bilgi.orijinalTutar = m_orijinalTutar;
    const QString neden = zd::CheckLimitler(bilgi);
    if (neden.isEmpty())
        return true;
    HandheldMessage(neden, CMessageButtons::Ok, HandheldCaption(), this);
    return false;
}

void CFaturaDialog::OnRisk()
{
    CRiskDialog risk(this);
    const QString dbind = Musteri().dbind;
    // Without a customer DBIND the dialog gets "-1" instead of an empty key.
    risk.m_musteriDBIND = dbind.isEmpty() ? QStringLiteral("-1") : dbind;
    RunHandheldDialog(risk);
}

// Lines

int CFaturaDialog::KayitAnahtari(int row) const
{
    // Row numbers shift when a row above is deleted, while the key stays with its row. Records are
    // therefore looked up by this key and not by position.
    return m_liste->GetItemData(row);
}

// The pointer leads into m_kayitlar, so it must not be used after a record has been added or
// removed. It is null for a row out of range, including the -1 of an empty selection.
FaturaSatirKaydi* CFaturaDialog::SatirKaydi(int row)
{
    if (row < 0 || row >= m_liste->GetItemCount())
        return nullptr;
    const auto found = m_kayitlar.find(KayitAnahtari(row));
    return found == m_kayitlar.end() ? nullptr : &found.value();
}

// Returns copies in the order of the list, which the hash itself does not keep. Changing them
// leaves the document as it is; SatirKaydi gives the record itself.
QList<FaturaSatirKaydi> CFaturaDialog::Satirlar() const
{
    QList<FaturaSatirKaydi> satirlar;
    for (int row = 0; row < m_liste->GetItemCount(); ++row)
        satirlar.append(m_kayitlar.value(KayitAnahtari(row)));
    return satirlar;
}

int CFaturaDialog::FindSatir(const FaturaSatiri& satir) const
{
    for (int row = 0; row < m_liste->GetItemCount(); ++row) {
        if (SatirBirlesir(m_kayitlar.value(KayitAnahtari(row)), satir))
            return row;
    }
    return -1;
}

// Adds a line, or merges it into the first row that SatirBirlesir accepts. The caller refreshes
// the totals afterwards, once for a whole batch.
void CFaturaDialog::AddSatir(const FaturaSatiri& satir)
{
    const double kur = SatirKuru(satir.ParaBirimi, m_baslik.kurlar);
    // The discount is worked out in the line's currency and converted by its rate: 2 at rate 30
    // adds 60. This running sum lasts only until RecalcToplamlar replaces m_toplamlar.
    m_toplamlar.satirIskontosu +=
        IskontoToplami(SatirIskontolari(satir.Fiati * satir.Miktari, IskontoOranlari(satir))) * kur;
    // Counted before the merge check, so boxes add up whether or not the line gets a row of its
    // own.
    m_koliToplami += satir.KoliAdedi;
    const int row = FindSatir(satir);
    if (row >= 0) {
        // Merging adds up the amounts and keeps the price of the existing row: 2 and 3 at a price
        // of 10 become 5.000 and 50.00. Only the quantity and amount columns need new text.
        FaturaSatirKaydi& kayit = *SatirKaydi(row);
        kayit.KoliAdedi += satir.KoliAdedi;
        kayit.ToplamAdet += satir.ToplamAdet;
        kayit.Miktari += satir.Miktari;
        m_liste->SetItemText(row, 2, HandheldFormat(QStringLiteral("%10.03f"), kayit.Miktari));
        m_liste->SetItemText(row, 4, Tutar10(kayit.Fiati * kayit.Miktari));
        return;
    }
    const int yeni = m_liste->InsertItem(m_liste->GetItemCount(), satir.StokKodu);
    m_liste->SetItemText(yeni, 1, satir.Cinsi);
    m_liste->SetItemText(yeni, 2, HandheldFormat(QStringLiteral("%10.03f"), satir.Miktari));
    m_liste->SetItemText(yeni, 3, HandheldFormat(QStringLiteral("%10.04f"), satir.Fiati));
    m_liste->SetItemText(yeni, 4, Tutar10(satir.Fiati * satir.Miktari));
    m_liste->SetItemText(yeni, 5, satir.ParaBirimi);
    m_liste->SetItemText(yeni, 6, satir.Birimi);
    // The counter only goes up, so the key of a deleted row is not given to a later one.
    const int anahtar = ++m_sonAnahtar;
    m_kayitlar.insert(anahtar, FaturaSatirKaydi::FromSatir(satir, kur));
    m_liste->SetItemData(yeni, anahtar);
}

// Takes over a saved line as it is. Unlike AddSatir it does not merge, so two similar lines of the
// saved document stay two rows.
void CFaturaDialog::AddKayit(const FaturaSatirKaydi& kayit)
{
    const bool kupon = kayit.Kupon != 0;
    // Coupons show quantity and price with two decimals, other lines with three and four: a
    // quantity of 2.5 reads 2.50 on a coupon and 2.500 elsewhere. Coupons are also left out of the
    // box total below.
    const QString bicim = kupon ? QStringLiteral("%10.02f") : QStringLiteral("%10.03f");
    const int yeni = m_liste->InsertItem(m_liste->GetItemCount(), kayit.StokKodu);
    m_liste->SetItemText(yeni, 1, kayit.Cinsi);
    m_liste->SetItemText(yeni, 2, HandheldFormat(bicim, kayit.Miktari));
    m_liste->SetItemText(yeni, 3, HandheldFormat(kupon ? bicim : QStringLiteral("%10.04f"), kayit.Fiati));
    m_liste->SetItemText(yeni, 4, Tutar10(kayit.Fiati * kayit.Miktari));
    m_liste->SetItemText(yeni, 5, kayit.ParaBirimi);
    m_liste->SetItemText(yeni, 6, kayit.Birimi);
    if (!kupon)
        m_koliToplami += kayit.KoliAdedi;
    const int anahtar = ++m_sonAnahtar;
    m_kayitlar.insert(anahtar, kayit);
    m_liste->SetItemData(yeni, anahtar);
}

void CFaturaDialog::SetTarih(const QString& tarih)
{
    const QDate date = ParseHandheldDate(tarih);
    // A text that is no valid date leaves the field on the date it already shows.
    if (date.isValid())
        m_tarih->setDate(date);
}

void CFaturaDialog::LoadFatura()
{
    const CYuklenenFatura belge = zd::LoadFatura(m_faturaId);
    // Kept for InitDuzelt, which refuses to edit a document with missing lines.
    m_eksikSatir = belge.eksikSatir;
    if (belge.bulundu) {
        m_baslik.iskonto1 = belge.iskonto1;
        m_baslik.iskonto2 = belge.iskonto2;
        m_orijinalTutar = belge.orijinalTutar;
        m_parcaSayisi = belge.toplamKoli;
        SetTarih(belge.tarih);
        m_belgeNo = belge.faturaNo;
        m_belgeNoAlani->setText(belge.faturaNo);
        // The first entry whose text begins with the saved title is taken, ignoring case. If none
        // does, an entry is made from the customer keys that came with the document, so the
        // customer can be shown even when absent from the list.
        int index = -1;
        for (int i = 0; i < m_musteri->count() && index < 0; ++i) {
            if (m_musteri->itemText(i).startsWith(belge.unvan, Qt::CaseInsensitive))
                index = i;
        }
        if (index < 0) {
            AddMusteriEntry(*m_musteri, belge.unvan, {belge.musteriTablosu, belge.musteriId, belge.musteriDBIND});
            index = m_musteri->count() - 1;
        }
        m_musteri->setCurrentIndex(index);
        m_ozelKod1 = belge.ozelKod1;
        m_ozelKod2 = belge.ozelKod2;
        m_baslik.kurlar.doviz = belge.islemDovizi;
        // The saved rate belongs to the document's own currency, so it replaces just that one:
        // "USD($)" with 30 sets the dollar rate to 30 and leaves the euro rate. For TL neither
        // changes.
        const QChar ilk = belge.islemDovizi.isEmpty() ? QChar() : belge.islemDovizi.at(0);
        if (ilk == u'U' || ilk == u'$')
            m_baslik.kurlar.dolar = belge.islemKuru;
        else if (ilk == u'E' || ilk == u'€')
            m_baslik.kurlar.euro = belge.islemKuru;
        m_paraBirimi->setText(belge.islemDovizi);
        m_araIslem = belge.araIslem;
        m_araIslemKutusu->setChecked(belge.araIslem);
        for (const FaturaSatirKaydi& kayit : belge.satirlar)
            AddKayit(kayit);
    }
    ShowToplamlar();
    OnMusteriDegisti();
    ShowTLToplam();
    // This must stay last: OnMusteriDegisti has just written the customer's present balance into
    // the same field, and the document shows the balance from before it.
    m_bakiye->setText(BakiyeText(belge.bulundu ? belge.oncekiBakiye : 0.0));
}

// Locks the header and removes the buttons that change the document. Editing by double tap is not
// stopped here but in OnSatirDegis, through m_acilisModu, so the mode has to be Goruntule as well.
void CFaturaDialog::HideForGoruntule()
{
    m_musteri->setEnabled(false);
    m_belgeNoAlani->setEnabled(false);
    m_tarih->setEnabled(false);
    for (int id : {kIdInase, kIdMusteriBul, kIdOzelKod, kIdEkle, kIdSil, kIdOk, kIdOdemeIskonto, kIdDepo, kIdStokEkle,
                   kIdSiparisler, kIdKupon, kIdRisk, kIdIade})
        Control<QWidget>(id)->setVisible(false);
    m_kapali->setVisible(false);
    m_araIslemKutusu->setVisible(false);
    m_iptal->setText(QStringLiteral("Kapat"));
}

void CFaturaDialog::InitGoruntule()
{
    LoadFatura();
    HideForGoruntule();
}

void CFaturaDialog::InitDuzelt()
{
    LoadFatura();
    // Saving it again would drop the missing lines and leave what they moved.
    if (m_eksikSatir > 0) {
        HandheldMessage(QStringLiteral("Belgede stok kartı bulunamayan satırlar var, düzeltilemez"));
        m_acilisModu = Goruntule;
        HideForGoruntule();
        return;
    }
    // When editing, the customer and the number stay fixed, while the date and the lines can still
    // be changed.
    m_tamam->setEnabled(!m_belgeNo.isEmpty() && m_liste->GetItemCount() > 0);
    m_musteri->setEnabled(false);
    m_belgeNoAlani->setEnabled(false);
    m_musteriBul->setVisible(false);
}

void CFaturaDialog::InitYeniBelge()
{
    const QList<FaturaSatiri> oneriler = RafOnerileri(m_root, m_faturaTipi);
    if (oneriler.isEmpty())
        return;
    m_parcaSayisi = 0;
    for (const FaturaSatiri& satir : oneriler) {
        // Counts the suggestions, not the rows: three suggestions of which two merge give 3 pieces
        // in two rows.
        ++m_parcaSayisi;
        AddSatir(satir);
    }
    ShowToplamlar();
}

double CFaturaDialog::SatirNetFiati(int row) const
{
    return zd::SatirNetFiati(m_kayitlar.value(KayitAnahtari(row)));
}

double CFaturaDialog::SatirBelgeFiati(int row) const
{
    return zd::SatirBelgeFiati(m_kayitlar.value(KayitAnahtari(row)), m_baslik.kurlar);
}

void CFaturaDialog::RecalcToplamlar()
{
    // The coupon total goes into the header first, because the calculation in the next line takes
    // the header as input. The assignment then replaces all earlier totals, including the
    // discounts AddSatir summed up.
    m_baslik.kuponToplami = KuponToplami(Satirlar());
    m_toplamlar = zd::RecalcToplamlar(Satirlar(), m_baslik);
}

void CFaturaDialog::ShowAlanlar()
{
    m_araToplam->setText(Tutar10(m_toplamlar.araToplam));
    m_kdv->setText(Tutar10(m_toplamlar.kdv));
    // One field shows all reductions together: coupons 5, line discounts 10 and header discounts 3
    // and 2 read 20.00.
    m_iskonto->setText(
        Tutar10(m_baslik.kuponToplami + m_toplamlar.satirIskontosu + m_baslik.iskonto2 + m_baslik.iskonto1));
    m_toplam->setText(ToplamText(m_toplamlar.araToplam, m_toplamlar.kdv));
}

// The order matters: the recalculation supplies ShowAlanlar, and ShowTLToplam reads the total
// field that ShowAlanlar has just written.
void CFaturaDialog::ShowToplamlar()
{
    double miktar = 0.0;
    for (const FaturaSatirKaydi& kayit : Satirlar())
        miktar += kayit.Miktari;
    m_parcaSayisiEtiketi->setText(HandheldFormat(QStringLiteral("Tpl %d Prç/%.03f"), m_parcaSayisi, miktar));
    RecalcToplamlar();
    ShowAlanlar();
    ShowTLToplam();
}

void CFaturaDialog::ShowTLToplam()
{
    // Starts from the displayed total, already rounded to two decimals: 10.00 with a factor of
    // 32.5 shows 325.00 TL.
    m_tlToplam->setText(HandheldFormat(QStringLiteral("%10.02f TL"), TextAsDouble(m_toplam->text()) * GetBelgeDovizi()));
}

void CFaturaDialog::OnEkle()
{
    RunSatirDetayi(m_faturaTipi, SatirBayragi::Yok);
}

void CFaturaDialog::OnKupon()
{
    // Coupons use their own document type in the product dialog, whatever the type of this
    // document; OnIade does the same for returns.
    RunSatirDetayi(kKuponAlisi, SatirBayragi::Kupon);
}

void CFaturaDialog::OnIade()
{
    RunSatirDetayi(kSatisIadesi, SatirBayragi::Iade);
}

// Coupons and returns come in with their prices turned negative and without the tally of
// what the document already holds.
void CFaturaDialog::RunSatirDetayi(int detayTipi, SatirBayragi bayrak)
{
    CUrunDetayDialog detay(this);
    detay.SetFaturaTipi(detayTipi);
    // Discount and payment term are those of the last customer OnMusteriDegisti loaded.
    detay.SetMusteriDBIND(m_musteriDBIND);
    detay.SetVarsayilanIskonto(m_musteriIskonto);
    detay.SetVarsayilanOpsiyon(m_musteriOpsiyon);
    detay.SetKurlar(m_baslik.kurlar.dolar, m_baslik.kurlar.euro);
    if (bayrak == SatirBayragi::Yok) {
        for (const FaturaSatirKaydi& kayit : Satirlar())
            detay.AddBelgeMiktari(kayit.StokKodu, kayit.ToplamAdet);
    }
    if (RunHandheldDialog(detay) == QDialog::Accepted)
        TakeSatirlar(detay.Satirlar(), bayrak);
    ShowToplamlar();
}

void CFaturaDialog::TakeSatirlar(const CUrunSatirDizisi& satirlar, SatirBayragi bayrak)
{
    // The piece count rises by the number of lines taken, even if AddSatir merges some of them
    // into existing rows.
    m_parcaSayisi += satirlar.Count();
    // The loop works on a copy, so turning the price negative does not touch the dialog's own
    // lines. A coupon of 12.50 taken twice enters as -12.50 and lowers the document by 25.00.
    for (FaturaSatiri satir : satirlar) {
        if (bayrak != SatirBayragi::Yok) {
            satir.Kupon = bayrak == SatirBayragi::Kupon ? 1 : 0;
            satir.Iade = bayrak == SatirBayragi::Iade ? 1 : 0;
            satir.Fiati = -satir.Fiati;
        }
        AddSatir(satir);
    }
    SetTamamEnabled(m_liste->GetItemCount() > 0);
}

void CFaturaDialog::OnStokEkle()
{
    CUrunEkleDialog ekle(this);
    ekle.SetBelge(m_faturaTipi, m_musteriDBIND, m_musteriIskonto);
    // Passes on what the document already holds per product, in ToplamAdet units, so the dialog
    // knows these quantities although they are not saved yet.
    for (const FaturaSatirKaydi& kayit : Satirlar())
        ekle.AddBelgeMiktari(kayit.StokKodu, kayit.ToplamAdet);
    if (RunHandheldDialog(ekle) == QDialog::Accepted)
        TakeSatirlar(ekle.YeniSatirlar(), SatirBayragi::Yok);
    ShowToplamlar();
}

void CFaturaDialog::OnSiparisler()
{
    CEskiSiparisler siparisler(this);
    siparisler.SetMusteri(Musteri().dbind, Unvan());
    RunHandheldDialog(siparisler);
}

void CFaturaDialog::OnSil()
{
    if (HandheldMessage(QStringLiteral("Dikkat bu satır silinecektir.\r\nEmin misiniz?"), CMessageButtons::OkCancel,
                        QStringLiteral("Danışma"), this)
        != CMessageAnswer::Ok)
        return;
    const int row = m_liste->GetNextRow(kRowSelected, -1);
    const FaturaSatirKaydi* kayit = SatirKaydi(row);
    if (!kayit)
        return;
    // Types 0, 2 and 3 skip this check. For the others, a line with a serial number stays if that
    // number is recorded with STOKTA other than 1, as the item has left the stock since. A serial
    // number without a record does not block the deletion.
    if (m_faturaTipi != 0 && m_faturaTipi != 2 && m_faturaTipi != 3 && !kayit->SERINO.isEmpty()) {
        CLocalQuery query = LocalDatabase().ExecQuery(
            QStringLiteral("Select STOKTA From SERINO Where SERINO = ? And STOKDBIND = (Select DBIND From TumStoklar "
                           "Where ID = ?)"),
            {kayit->SERINO, kayit->StokID});
        if (!query.Eof() && query.GetInt(0) != 1) {
            HandheldMessage(QStringLiteral("Satılan Seri Numaralı Ürün Silinemez"), CMessageButtons::Ok,
                            HandheldCaption(), this);
            return;
        }
    }
    m_toplamlar.satirIskontosu -=
        IskontoToplami(SatirIskontolari(kayit->Fiati * kayit->Miktari, IskontoOranlari(*kayit)));
    // The key is read from the list row, so the record has to go before the row does. After this
    // line kayit points to nothing valid and must not be used.
    m_kayitlar.remove(KayitAnahtari(row));
    m_liste->DeleteItem(row, false);
    // The totals are rebuilt from the remaining records.
    RecalcToplamlar();
    ShowAlanlar();
    ShowTLToplam();
    SetTamamEnabled(m_liste->GetItemCount() > 0);
}

void CFaturaDialog::ShowSatirMetinleri(int row, const FaturaSatirKaydi& kayit)
{
    // Only the text is rounded: a price of 12.3456 shows as 12.346 while the record keeps its
    // value.
    const QString bicim = QStringLiteral("%10.03f");
    m_liste->SetItemText(row, 2, HandheldFormat(bicim, kayit.Miktari));
    m_liste->SetItemText(row, 3, HandheldFormat(bicim, kayit.Fiati));
    m_liste->SetItemText(row, 4, HandheldFormat(bicim, kayit.Fiati * kayit.Miktari));
}

void CFaturaDialog::OnSatirDegis(int row)
{
    FaturaSatirKaydi* kayit = SatirKaydi(row);
    if (m_acilisModu == Goruntule || !kayit)
        return;
    CFaturaFiatDegisDialog degis(this);
    // The dialog receives the record itself, not a copy, and after acceptance the new price and
    // quantity are read from it. No record may be added or removed while it is open, or the
    // pointer would no longer hold.
    degis.SetSatir(kayit);
    if (RunHandheldDialog(degis) != QDialog::Accepted)
        return;
    // Both values derive from what may just have been edited and would otherwise stay at the old
    // figures: a quantity of 3 with a Carpan of 12 gives a ToplamAdet of 36, which the next
    // product dialog receives as already taken.
    kayit->YTLFiati = kayit->Fiati * GetBelgeDovizi();
    kayit->ToplamAdet = kayit->Miktari * kayit->Carpan;
    ShowSatirMetinleri(row, *kayit);
    RecalcToplamlar();
    ShowAlanlar();
    ShowTLToplam();
}

void CFaturaDialog::OnOdemeIskonto()
{
    COdemeIskontoDialog odeme(this);
    odeme.m_doviz = m_baslik.kurlar.doviz;
    odeme.m_dolarKuru = m_baslik.kurlar.dolar;
    odeme.m_euroKuru = m_baslik.kurlar.euro;
    odeme.m_iskonto1 = m_baslik.iskonto1;
    odeme.m_iskonto2 = m_baslik.iskonto2;
    odeme.m_opsiyonGun = m_baslik.baslikOpsiyonGun;
    // The two header discounts are added back to the subtotal, so the dialog starts from the
    // amount before them: 85 with discounts of 10 and 5 gives 100.
    odeme.m_bazTutar = m_baslik.iskonto2 + m_baslik.iskonto1 + m_toplamlar.araToplam;
    if (RunHandheldDialog(odeme) != QDialog::Accepted)
        return;
    // Currency and rates are taken over before the recalculation, which converts the lines with
    // them. A cancelled dialog changes nothing.
    m_baslik.kurlar = {odeme.m_doviz, odeme.m_dolarKuru, odeme.m_euroKuru};
    m_baslik.iskonto1 = odeme.m_iskonto1;
    m_baslik.iskonto2 = odeme.m_iskonto2;
    m_baslik.baslikOpsiyonGun = odeme.m_opsiyonGun;
    m_paraBirimi->setText(m_baslik.kurlar.doviz);
    RecalcToplamlar();
    ShowAlanlar();
    ShowTLToplam();
}

void CFaturaDialog::OnOzelKod()
{
    COzelKodlarDialog kodlar(this);
    // The dialog edits its own copies, so cancelling it leaves both codes as they were.
    kodlar.m_ozelKod1 = m_ozelKod1;
    kodlar.m_ozelKod2 = m_ozelKod2;
    if (RunHandheldDialog(kodlar) != QDialog::Accepted)
        return;
    m_ozelKod1 = kodlar.m_ozelKod1;
    m_ozelKod2 = kodlar.m_ozelKod2;
}

// Leaving

void CFaturaDialog::accept()
{
    // The steps run from check to save to close, and any refusal returns before the base call,
    // which keeps the dialog open with all lines. Limits are checked only for types that have
    // them.
    if (HasLimitKontrolu(m_faturaTipi) && !CheckLimitler())
        return;
    if (!CheckFaturaNo())
        return;
    // A document without lines skips the save hook and the dialog just closes.
    if (m_liste->GetItemCount() > 0) {
        // Without its save the document cannot be kept, so the dialog stays open.
        if (!FaturaDialogHooks().kaydet)
            return;
        if (!FaturaDialogHooks().kaydet(*this))
            return;
    }
    CHandheldDialog::accept();
}

// Records the abandoned document as a visit, with its title as the subject. Address and kilometres
// come from the root record given by SetRootKaydi, the rest from the fields, so it has to run
// while those are still filled.
void CFaturaDialog::WriteIptalZiyareti()
{
    CFaturaZiyareti ziyaret;
    ziyaret.tarih = m_tarih->text();
    ziyaret.unvan = Unvan();
    ziyaret.musteriDBIND = Musteri().dbind;
    ziyaret.konu = BaslikOf(m_faturaTipi);
    ziyaret.adres = m_root.Adres;
    ziyaret.km = m_root.KM;
    WriteFaturaZiyaret(ziyaret, IptalZiyaretIslemi());
}

void CFaturaDialog::reject()
{
    WriteIptalZiyareti();
    // Records and rows are dropped together; a row left behind would carry a key without a record,
    // and Satirlar would return an empty line for it.
    m_kayitlar.clear();
    m_liste->DeleteItems(kRowAny);
    CHandheldDialog::reject();
}

} // namespace zd
