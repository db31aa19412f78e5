/*
 * Takes a customer's payment as a list of cash, cheque, bond and card lines, keeps running totals,
 * and hands the whole to the save as one record. Opening first settles which table and which
 * document apply, then fills the customer box, then loads a stored collection if there is one, so
 * the order of those steps matters. Entered and loaded lines take the same path: they are stored,
 * checked against the open amount, shown as a row and added to the total of their kind. Row and
 * stored line are tied by the line's sequence number. The request, with its currency rates and
 * mode, must be set before the dialog opens.
 */
#include "handheld/sales/tahsilatdialog.h"

#include "handheld/core/listekontrol.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/messagesink.h"
#include "handheld/core/musteribuldialog.h"
#include "handheld/core/printftext.h"
#include "handheld/core/settings.h"
#include "handheld/sales/musterikombo.h"
#include "handheld/sales/tahsilatdetaydialog.h"
#include "handheld/sales/tahsilatseklidialog.h"
#include "platform/text/clock.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zd {

namespace {

// Sums of doubles can miss the exact amount by a tiny fraction; an excess of up to 0.001 is
// therefore still taken as paid in full.
constexpr double kKalanToleransi = 0.001;

// The sign becomes a letter after the amount: 150 gives "150.00 B" and -150 gives "150.00 A",
// padded on the left to ten characters. Zero counts as B.
QString BakiyeMetni(double bakiye)
{
    return bakiye >= 0 ? HandheldFormat(QStringLiteral("%10.02f B"), bakiye)
                       : HandheldFormat(QStringLiteral("%10.02f A"), -bakiye);
}

QString Tutar2(double value)
{
    return HandheldFormat(QStringLiteral("%.02f"), value);
}

// A cheque or bond without an endorser is marked "Şahsi"; otherwise the endorser's name is shown.
QString CiroMetni(const QString& ciroEden)
{
    return ciroEden.isEmpty() ? QStringLiteral("Şahsi ") : HandheldFormat(QStringLiteral("%s cirolu"), ciroEden);
}

} // namespace

CTahsilatDialog::CTahsilatDialog(QWidget* parent)
    : CHandheldDialog(kTemplateId, QStringLiteral("Müşteri Tahsilatı"), parent)
    , m_musteri(AddControl(kIdMusteri, new QComboBox(this)))
    , m_musteriBul(AddControl(kIdMusteriBul, KucukButon(QStringLiteral("..."), this)))
    , m_tarih(AddControl(kIdTarih, new QDateEdit(this)))
    , m_toplam(AddControl(kIdToplam, SaltOkunurAlan(this)))
    , m_notlar(AddControl(kIdNotlar, new QLineEdit(this)))
    , m_liste(AddControl(kIdListe, new CListeKontrol(this)))
    , m_bakiye(AddControl(kIdBakiye, SaltOkunurAlan(this)))
    , m_nakit(AddControl(kIdNakit, SaltOkunurAlan(this)))
    , m_cek(AddControl(kIdCek, SaltOkunurAlan(this)))
    , m_senet(AddControl(kIdSenet, SaltOkunurAlan(this)))
    , m_visa(AddControl(kIdVisa, SaltOkunurAlan(this)))
    , m_tamam(AddControl(kIdTamam, KucukButon(QStringLiteral("Tamam"), this)))
    , m_iptal(AddControl(kIdCancel, KucukButon(QStringLiteral("İptal"), this)))
{
    m_root.Islem = QStringLiteral("Tahsilat");
    m_musteri->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // The box itself is squeezed into a narrow grid cell, so the drop-down list gets its own
    // minimum width to keep long titles readable.
    m_musteri->view()->setMinimumWidth(500);
    m_tarih->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_musteriBul->setMaximumWidth(28);

    auto* ust = new QGridLayout;
    ust->setSpacing(2);
    ust->addWidget(new QLabel(QStringLiteral("Mst"), this), 0, 0);
    ust->addWidget(m_musteri, 0, 1, 1, 3);
    ust->addWidget(m_musteriBul, 0, 4);
    ust->addWidget(new QLabel(QStringLiteral("Trh"), this), 1, 0);
    ust->addWidget(m_tarih, 1, 1);
    ust->addWidget(new QLabel(QStringLiteral("Tpl"), this), 1, 2);
    ust->addWidget(m_toplam, 1, 3, 1, 2);
    ust->addWidget(new QLabel(QStringLiteral("Notlar"), this), 2, 0);
    ust->addWidget(m_notlar, 2, 1, 1, 4);
    ust->setColumnStretch(1, 1);
    ust->setColumnStretch(3, 1);

    auto* toplamlar = new QGridLayout;
    toplamlar->setSpacing(2);
    toplamlar->addWidget(new QLabel(QStringLiteral("Bakiye"), this), 0, 0);
    toplamlar->addWidget(m_bakiye, 0, 1, 1, 3);
    toplamlar->addWidget(new QLabel(QStringLiteral("Nakit"), this), 1, 0);
    toplamlar->addWidget(m_nakit, 1, 1);
    toplamlar->addWidget(new QLabel(QStringLiteral("Çek"), this), 1, 2);
    toplamlar->addWidget(m_cek, 1, 3);
    toplamlar->addWidget(new QLabel(QStringLiteral("Senet"), this), 2, 0);
    toplamlar->addWidget(m_senet, 2, 1);
    toplamlar->addWidget(new QLabel(QStringLiteral("Visa"), this), 2, 2);
    toplamlar->addWidget(m_visa, 2, 3);
    toplamlar->setColumnStretch(1, 1);
    toplamlar->setColumnStretch(3, 1);

    auto* butonlar = new QHBoxLayout;
    butonlar->setSpacing(2);
    QPushButton* ekle = AddControl(kIdEkle, KucukButon(QStringLiteral("Ekle"), this));
    QPushButton* sil = AddControl(kIdSil, KucukButon(QStringLiteral("Sil"), this));
    for (QPushButton* buton : {ekle, sil, m_tamam, m_iptal})
        butonlar->addWidget(buton);
    AddSaveButton(ekle);
    AddSaveButton(sil);
    AddSaveButton(m_tamam);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addLayout(ust);
    layout->addWidget(m_liste, 1);
    layout->addLayout(toplamlar);
    layout->addLayout(butonlar);

    // This connection is live before the box is filled, so a change of index during the set-up
    // refreshes the balance as well.
    connect(m_musteri, &QComboBox::currentIndexChanged, this, &CTahsilatDialog::ShowBakiye);
    connect(m_musteriBul, &QPushButton::clicked, this, &CTahsilatDialog::OnMusteriBul);
    connect(ekle, &QPushButton::clicked, this, &CTahsilatDialog::OnEkle);
    connect(sil, &QPushButton::clicked, this, &CTahsilatDialog::OnSil);
    connect(m_tamam, &QPushButton::clicked, this, &CTahsilatDialog::accept);
    connect(m_iptal, &QPushButton::clicked, this, &CTahsilatDialog::reject);
    connect(m_liste, &QAbstractItemView::doubleClicked, this, &CTahsilatDialog::OnSatirDetay);
}

// OnInitDialog() reads these values to choose the customer table, the document and the mode, so a
// request set after opening would not reach the form.
void CTahsilatDialog::SetIstek(const CTahsilatIstegi& istek)
{
    SetRootKaydi(istek.root);
    SetDoviz(istek.doviz.doviz, istek.doviz.dolarKuru, istek.doviz.euroKuru);
    m_tahsilatModu = istek.tahsilatModu;
    m_rootDisi = istek.rootDisi;
    m_evrakId = istek.evrakId;
}

void CTahsilatDialog::SetRootKaydi(const RootKaydi& root)
{
    m_root = root;
    // The operation name is put back after the copy, because the incoming record brings its own.
    m_root.Islem = QStringLiteral("Tahsilat");
}

void CTahsilatDialog::SetDoviz(const QString& doviz, double dolarKuru, double euroKuru)
{
    m_doviz = {doviz, dolarKuru, euroKuru};
}

// The name goes straight into SQL text, where a bound parameter cannot stand for a table; it is
// one of two fixed names. The answer depends on m_rootDisi, which must be settled first.
QString CTahsilatDialog::MusteriTablosu() const
{
    return m_rootDisi ? QStringLiteral("TumMusteriler") : QStringLiteral("Musteri");
}

void CTahsilatDialog::OnInitDialog()
{
    m_liste->InsertColumn(0, QStringLiteral("Belge Cinsi"), CKolonHizasi::Left, 75);
    m_liste->InsertColumn(1, QStringLiteral("Vadesi"), CKolonHizasi::Left, 75);
    m_liste->InsertColumn(2, QStringLiteral("Tutarı"), CKolonHizasi::Right, 75);
    m_liste->InsertColumn(3, QStringLiteral("Döviz"), CKolonHizasi::Right, 75);
    m_liste->InsertColumn(4, QStringLiteral("Açıklama"), CKolonHizasi::Left, 175);
    m_liste->SetExtendedStyle(m_liste->ExtendedStyle() | CListeKontrol::kStyleFullRowSelect);

    // A stored collection overrides the request: AraIslem 1 marks an off-route customer, and
    // FaturaID becomes the document id. In mode 1 the id is that of a Zimmet row and is kept. This
    // comes before the customer list, since the flag chooses the table read there.
    if (m_acilisModu != Yeni) {
        CLocalQuery query = LocalDatabase().ExecQuery(
            QStringLiteral("Select AraIslem, FaturaID From Tahsilat Where Tahsilat.ID = ?"), {m_tahsilatId});
        if (!query.Eof()) {
            m_rootDisi = query.GetInt(0) == 1;
            if (m_tahsilatModu != 1)
                m_evrakId = query.GetInt(1, -1);
        }
    }
    FillMusteriler();
    m_tarih->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    m_tarih->setDate(Clock::Today());
    // Viewing and editing load the stored lines; a new collection takes its note from a setting
    // when that row exists.
    if (m_acilisModu == Goruntule)
        InitGoruntule();
    else if (m_acilisModu == Duzelt)
        InitDuzelt();
    else if (const std::optional<QString> ozelKod = AyarTextOfRow(CAyar::OzelKod1))
        m_notlar->setText(*ozelKod);
    if (m_rootDisi)
        setWindowTitle(QStringLiteral("Root Dışı Müşteri Tahsilatı"));
    // Called outright because filling or loading need not have changed the index, and then no
    // signal has come.
    ShowBakiye();
    // In modes 1 and 2 a fixed text replaces whatever the note holds by now, a loaded note
    // included. The mode tested is the one a stored collection may have just set.
    if (m_tahsilatModu == 1)
        m_notlar->setText(QStringLiteral("Zimmetli Evrak Tahsilatı"));
    else if (m_tahsilatModu == 2)
        m_notlar->setText(QStringLiteral("Eski Bakiye Tahsilatı"));
    UpdateToplamlar();
}

// Customers

CMusteriAnahtari CTahsilatDialog::Musteri() const
{
    return MusteriOfEntry(*m_musteri);
}

// The cases are tried in order and the first that applies wins: the customer of the root record,
// the customer of an assigned document, a setting that leaves the list unfilled, and last the full
// list.
void CTahsilatDialog::FillMusteriler()
{
    const std::optional<int> doldur = AyarIntOfRow(CAyar::MusteriDoldur);
    m_musteri->clear();
    // A root record with a customer fixes the choice: the box gets that single entry and the
    // search button is switched off. If the customer's row is gone, the entry is kept with an
    // empty DBIND.
    if (m_root.CariID != -1) {
        CLocalQuery query = LocalDatabase().ExecQuery(QStringLiteral("Select DBIND From Musteri Where ID = ?"),
                                                      {m_root.CariID});
        AddMusteriEntry(*m_musteri, m_root.Unvani,
                   {QStringLiteral("Musteri"), m_root.CariID, query.Eof() ? QString() : query.GetText(0)});
        m_musteri->setCurrentIndex(0);
        m_musteriBul->setEnabled(false);
        return;
    }
    // The customer follows from the assigned document and cannot be chosen, so the search button
    // is hidden.
    if (m_tahsilatModu == 1) {
        LoadZimmet();
        m_musteri->setEnabled(false);
        m_musteriBul->setVisible(false);
        return;
    }
    // With the setting present and not 1, the box stays empty and locked until OnMusteriBul()
    // brings a customer. A missing setting fills the list, just as 1 does.
    if (doldur && *doldur != 1) {
        m_musteri->setEnabled(false);
        return;
    }
    const QString tablo = MusteriTablosu();
    // Off-route customers are those in TumMusteriler that Musteri lacks. Nulls must be kept out of
    // the inner list: in SQL a single null there would keep NOT IN from being true, and no
    // customer would be listed.
    const QString sql = m_rootDisi
        ? QStringLiteral("Select ID, DBIND, Unvani From TumMusteriler Where DBIND Not In "
                         "(Select DBIND From Musteri Where DBIND Is Not Null) Order By %1")
        : QStringLiteral("Select ID, DBIND, Unvani From Musteri Order By %1");
    CLocalQuery query = LocalDatabase().ExecQuery(sql.arg(ReadMusteriSiralama(tablo)));
    for (; !query.Eof(); query.NextRow())
        AddMusteriEntry(*m_musteri, query.GetText(2), {tablo, query.GetInt(0, -1), query.GetText(1)});
    if (m_musteriUnvani.isEmpty()) {
        m_musteri->setCurrentIndex(m_musteri->count() > 0 ? 0 : -1);
        return;
    }
    // A title set beforehand is selected and locked. If the list does not contain it, the index
    // becomes -1 and no customer is selected.
    m_musteri->setCurrentIndex(m_musteri->findText(m_musteriUnvani));
    m_musteri->setEnabled(false);
    m_musteriBul->setVisible(false);
}

// The open amount of the assigned document is what a collection may still take; an edit
// gives back its own stored amount first.
void CTahsilatDialog::LoadZimmet()
{
    // With no document there is no open amount to load and the customer box stays empty.
    if (m_evrakId == -1)
        return;
    CLocalQuery query = LocalDatabase().ExecQuery(
        QStringLiteral("Select Zimmet.EvrakTipi, TumMusteriler.Unvani, Coalesce(Zimmet.Kalan, 0) - "
                       "Coalesce(Zimmet.Tahsilat, 0), TumMusteriler.ID, TumMusteriler.DBIND From TumMusteriler "
                       "Inner Join Zimmet On TumMusteriler.DBIND = Zimmet.FirmaIND Where Zimmet.ID = ?"),
        {m_evrakId});
    if (query.Eof())
        return;
    // Document type 2 is a cheque; the rest are titled as bonds.
    setWindowTitle(query.GetInt(0) == 2 ? QStringLiteral("Müşteri Çek Tahsilatı")
                                        : QStringLiteral("Müşteri Senet Tahsilatı"));
    m_musteriUnvani = query.GetText(1);
    m_kalan = query.GetFloat(2);
    // With Kalan 500 and Tahsilat 300 the open amount is 200. If this collection accounts for 120
    // of the 300, editing it may use 200 + 120 = 320; otherwise its own stored lines could already
    // exceed the limit when they are loaded.
    if (m_acilisModu == Duzelt) {
        m_kalan += LocalDatabase()
                       .ExecQuery(QStringLiteral("Select Coalesce(Tutari, 0) From Tahsilat Where ID = ?"), {m_tahsilatId})
                       .GetFloat(0);
    }
    AddMusteriEntry(*m_musteri, m_musteriUnvani, {QStringLiteral("TumMusteriler"), query.GetInt(3, -1), query.GetText(4)});
    m_musteri->setCurrentIndex(0);
    // In this mode the balance field shows what is open on the document, and ShowBakiye() returns
    // early so as not to replace it.
    m_bakiye->setText(BakiyeMetni(m_kalan));
}

void CTahsilatDialog::ShowBakiye()
{
    if (m_tahsilatModu == 1)
        return;
    const CMusteriAnahtari anahtar = Musteri();
    // With no customer selected there is nothing to look up, and the field keeps its text.
    if (anahtar.tablo.isEmpty())
        return;
    // The balance is the opening figure plus sales minus collections: 1000 + 250 - 400 is shown as
    // "850.00 B". Null columns count as 0, since one null would make the whole sum null.
    CLocalQuery query = LocalDatabase().ExecQuery(
        QStringLiteral("Select Coalesce(Bakiye, 0) + Coalesce(Satis, 0) - Coalesce(Tahsilat, 0) From %1 "
                       "Where DBIND = ?")
            .arg(MusteriTablosu()),
        {anahtar.dbind});
    if (!query.Eof())
        m_bakiye->setText(BakiyeMetni(query.GetFloat(0)));
}

void CTahsilatDialog::OnMusteriBul()
{
    const CMusteriSecimi secim = RunMusteriBul(0, this);
    if (!secim.IsChosen())
        return;
    SelectMusteriEntry(*m_musteri, secim.unvan, {QStringLiteral("Musteri"), secim.id, secim.dbind});
    // FillMusteriler() may have locked the empty box; with a customer chosen it can be used.
    m_musteri->setEnabled(true);
    // Choosing the customer who is already current changes no index, so the balance is refreshed
    // directly.
    ShowBakiye();
}

// Lines

double CTahsilatDialog::SatirTutari(const TahsilatSatiri& satir) const
{
    // The qualifier is needed: inside the class the plain name finds this method, which hides the
    // free function. The result is the line's value under the document's currency and rates.
    return zd::SatirTutari(satir, m_doviz);
}

// Returns a reference so that adding and deleting a line change the same total. Cash is also the
// result for a value outside the listed kinds.
double& CTahsilatDialog::ToplamOf(TahsilatSekli sekli)
{
    switch (sekli) {
    case kSekliCek: return m_cekToplami;
    case kSekliSenet: return m_senetToplami;
    case kSekliVisa: return m_visaToplami;
    case kSekliNakit: break;
    }
    return m_nakitToplami;
}

bool CTahsilatDialog::AddSatir(const TahsilatDetayi& detay)
{
    // The line is stored first because that gives it the sequence number; ListeyeEkle() takes it
    // out again if it does not fit.
    return ListeyeEkle(m_satirlar.Add(detay));
}

bool CTahsilatDialog::ListeyeEkle(const TahsilatSatiri& satir)
{
    const double tutar = SatirTutari(satir);
    // With 100 open and 60 already entered, a line of 40.0005 leaves -0.0005 and passes, while
    // 40.01 leaves -0.01 and is refused. Lines loaded for an edit are tested too, which is why
    // LoadZimmet() gives their amount back first. In view mode that is not done, so the test is
    // skipped.
    if (m_tahsilatModu == 1 && m_acilisModu != Goruntule
        && m_kalan - (m_cekToplami + m_nakitToplami + m_senetToplami + m_visaToplami + tutar) < -kKalanToleransi) {
        // The refused line is already in the store and must leave it, or it would be saved without
        // ever being shown.
        m_satirlar.Remove(satir.SiraNo);
        HandheldMessage(QStringLiteral("Tahsil edilen tutar Kalan miktardan fazla"), CMessageButtons::Ok,
                        HandheldCaption(), this);
        return false;
    }
    QStringList texts;
    std::visit(
        [&](const auto& d) {
            using T = std::decay_t<decltype(d)>;
            // Cash has no date of its own, so the date column shows today, with day and month
            // padded to two digits as in 05.03.
            if constexpr (std::is_same_v<T, NakitSatiri>) {
                const QDate today = Clock::Today();
                texts = {QStringLiteral("Nakit"),
                         HandheldFormat(QStringLiteral("%02d.%02d.%d"), today.day(), today.month(), today.year()),
                         Tutar2(d.Tutari), d.ParaBirimi, QStringLiteral("Nakit Ödeme")};
            } else if constexpr (std::is_same_v<T, CekSatiri>) {
                texts = {QStringLiteral("Çek"), d.Vade, Tutar2(d.Tutari), d.PARABIRIMI, CiroMetni(d.CiroEden)};
            } else if constexpr (std::is_same_v<T, SenetSatiri>) {
                texts = {QStringLiteral("Senet"), d.Vade, Tutar2(d.Tutari), d.PARABIRIMI, CiroMetni(d.CiroEden)};
            } else {
                // The last branch is the card line, the one kind left. It carries no currency, so
                // TL is written as fixed text.
                texts = {QStringLiteral("Visa"), d.Tarih, Tutar2(d.Tutari), QStringLiteral("TL"),
                         HandheldFormat(QStringLiteral("%s Bankası, %s Onaylı"), d.Banka, d.OnayKodu)};
            }
        },
        satir.Detay);
    const int row = m_liste->InsertItem(m_liste->GetItemCount(), texts[0]);
    for (int column = 1; column < texts.size(); ++column)
        m_liste->SetItemText(row, column, texts[column]);
    // Rows move up when one is deleted, so the sequence number, not the row index, leads back to
    // the stored line.
    m_liste->SetItemData(row, satir.SiraNo);
    // The row shows the amount as typed in the line's own currency, whereas the totals add the
    // converted value.
    ToplamOf(satir.Sekli()) += tutar;
    UpdateToplamlar();
    return true;
}

// Runs after every change of the totals, because Kayit() takes the text of the total field into
// the saved record.
void CTahsilatDialog::UpdateToplamlar()
{
    m_toplam->setText(Tutar2(m_visaToplami + m_senetToplami + m_nakitToplami + m_cekToplami));
    m_nakit->setText(Tutar2(m_nakitToplami));
    m_cek->setText(Tutar2(m_cekToplami));
    m_senet->setText(Tutar2(m_senetToplami));
    m_visa->setText(Tutar2(m_visaToplami));
}

// Runs in two steps, first the kind of payment and then the matching detail dialog. Cancelling
// either one leaves the lines as they are.
void CTahsilatDialog::OnEkle()
{
    CTahsilatSekliDialog sekli(this);
    if (RunHandheldDialog(sekli) != QDialog::Accepted)
        return;
    // The customer goes to the cheque and bond dialogs, which take defaults from it; cash and card
    // lines are entered without.
    const QString dbind = Musteri().dbind;
    switch (sekli.Sekli()) {
    case kSekliNakit: {
        CNakitTahsilatDialog dialog(this);
        if (RunHandheldDialog(dialog) == QDialog::Accepted)
            AddSatir(dialog.Satir());
        break;
    }
    case kSekliCek: {
        CCekDetayDialog dialog(this);
        dialog.SetMusteri(dbind);
        if (RunHandheldDialog(dialog) == QDialog::Accepted)
            AddSatir(dialog.Satir());
        break;
    }
    case kSekliSenet: {
        CSenetDetayDialog dialog(this);
        dialog.SetMusteri(dbind);
        if (RunHandheldDialog(dialog) == QDialog::Accepted)
            AddSatir(dialog.Satir());
        break;
    }
    case kSekliVisa: {
        CVisaDetayDialog dialog(this);
        if (RunHandheldDialog(dialog) == QDialog::Accepted)
            AddSatir(dialog.Satir());
        break;
    }
    }
}

void CTahsilatDialog::OnSil()
{
    if (HandheldMessage(QStringLiteral("Dikkat bu satır silinecektir.\r\nEmin misiniz?"), CMessageButtons::OkCancel,
                        QStringLiteral("Danışma"), this)
        != CMessageAnswer::Ok)
        return;
    // The selection is read after the question; if no row is selected, a yes has no effect.
    const int row = m_liste->GetNextRow(kRowSelected, -1);
    if (row < 0)
        return;
    const int siraNo = m_liste->GetItemData(row);
    // The amount comes off the total before the line is removed, since the pointer leads into the
    // store and must not be used afterwards. The value is computed with the same rates as when it
    // was added, so the total returns to its earlier figure.
    if (const TahsilatSatiri* satir = m_satirlar.Find(siraNo))
        ToplamOf(satir->Sekli()) -= SatirTutari(*satir);
    m_satirlar.Remove(siraNo);
    m_liste->DeleteItem(row, false);
    UpdateToplamlar();
}

void CTahsilatDialog::OnSatirDetay()
{
    const int row = m_liste->GetNextRow(kRowSelected, -1);
    // No selection and a number without a stored line both end as a null pointer and open nothing.
    const TahsilatSatiri* satir = row < 0 ? nullptr : m_satirlar.Find(m_liste->GetItemData(row));
    if (!satir)
        return;
    // The stored line is handed over before the dialog runs, because its set-up decides between
    // view and entry. A cash line matches no branch: the row already shows all it has.
    if (const auto* cek = std::get_if<CekSatiri>(&satir->Detay)) {
        CCekDetayDialog dialog(this);
        dialog.SetGoster(*cek);
        RunHandheldDialog(dialog);
    } else if (const auto* senet = std::get_if<SenetSatiri>(&satir->Detay)) {
        CSenetDetayDialog dialog(this);
        dialog.SetGoster(*senet);
        RunHandheldDialog(dialog);
    } else if (const auto* visa = std::get_if<VisaSatiri>(&satir->Detay)) {
        CVisaDetayDialog dialog(this);
        dialog.SetGoster(*visa);
        RunHandheldDialog(dialog);
    }
}

// Stored collections

void CTahsilatDialog::LoadTahsilat()
{
    // A collection on an assigned document finds its customer through the Zimmet row and DBIND,
    // the others through MusteriID. Both queries give the customer table the same alias and list
    // the same columns in the same order, so the code below serves both.
    CLocalQuery header = m_tahsilatModu == 1
        ? LocalDatabase().ExecQuery(
              QStringLiteral("Select Tahsilat.Tarih, Tahsilat.Aciklama, Musteri.Unvani, Tahsilat.Modul, "
                             "Tahsilat.PARABIRIMI, Tahsilat.KUR, Musteri.ID, Musteri.DBIND From Tahsilat Left Outer "
                             "Join Zimmet On Zimmet.ID = Tahsilat.EvrakID Inner Join TumMusteriler Musteri On "
                             "Zimmet.FirmaIND = Musteri.DBIND Where Tahsilat.ID = ? And Zimmet.ID = ?"),
              {m_tahsilatId, m_evrakId})
        : LocalDatabase().ExecQuery(
              QStringLiteral("Select Tahsilat.Tarih, Tahsilat.Aciklama, Musteri.Unvani, Tahsilat.Modul, "
                             "Tahsilat.PARABIRIMI, Tahsilat.KUR, Musteri.ID, Musteri.DBIND From Tahsilat Inner Join "
                             "%1 Musteri On Tahsilat.MusteriID = Musteri.ID Where Tahsilat.ID = ?")
                  .arg(MusteriTablosu()),
              {m_tahsilatId});
    if (header.Eof())
        return;
    m_musteriUnvani = header.GetText(2);
    m_tarih->setDate(QDate::fromString(header.GetText(0), QStringLiteral("dd-MM-yyyy")));
    SelectMusteriEntry(*m_musteri, m_musteriUnvani,
                  {m_tahsilatModu == 1 ? QStringLiteral("TumMusteriler") : MusteriTablosu(), header.GetInt(6, -1),
                   header.GetText(7)});
    m_notlar->setText(header.GetText(1));
    const int modul = header.GetInt(3);
    // The stored Modul becomes the dialog's mode: 1 gives 0, 2 gives 1, and any other value gives
    // 2.
    m_tahsilatModu = modul == 1 ? 0 : modul == 2 ? 1 : 2;
    m_doviz.doviz = header.GetText(4);
    // The stored rate replaces only the one its currency belongs to: "USD($)" sets the dollar
    // rate, "EURO(€)" the euro rate, and TL leaves both as the request gave them.
    if (m_doviz.doviz.startsWith(u'U') || m_doviz.doviz.startsWith(u'$'))
        m_doviz.dolarKuru = header.GetFloat(5);
    if (m_doviz.doviz.startsWith(u'E') || m_doviz.doviz.startsWith(QStringLiteral("€")))
        m_doviz.euroKuru = header.GetFloat(5);
    // The header has been read in full here, so its statement is closed before the line queries
    // start.
    header.Finalize();
    // The lines come last because adding one uses the mode for the limit test and the rates for
    // its value, and both were just replaced.
    LoadSatirlar();
}

// The rows appear grouped by kind, cheques, bonds, cards and then cash, and not in the order of
// entry. Going through AddSatir() also builds the totals, so no stored total is needed.
void CTahsilatDialog::LoadSatirlar()
{
    CLocalQuery cek = LocalDatabase().ExecQuery(
        QStringLiteral("Select CiroEden, CekNosu, Banka, Sube, BankaHesapNo, KesideTarihi, KesideYeri, KesideEden, "
                       "Vade, Tutari, PARABIRIMI From Cek Where TahsilatID = ?"),
        {m_tahsilatId});
    for (; !cek.Eof(); cek.NextRow()) {
        // The record wants the currency before the amount while the query returns them the other
        // way round, hence column 10 ahead of column 9.
        AddSatir(CekSatiri{cek.GetText(0), cek.GetText(1), cek.GetText(2), cek.GetText(3), cek.GetText(4),
                           cek.GetText(5), cek.GetText(6), cek.GetText(7), cek.GetText(8), cek.GetText(10),
                           cek.GetFloat(9)});
    }
    CLocalQuery senet = LocalDatabase().ExecQuery(
        QStringLiteral("Select CiroEden, SenetNosu, VergiDairesi, VergiNosu, Adres1, Adres2, KesideTarihi, "
                       "KesideYeri, KesideEden, Sehir, Vade, Tutari, PARABIRIMI From Senet Where TahsilatID = ?"),
        {m_tahsilatId});
    for (; !senet.Eof(); senet.NextRow()) {
        // Here too the last two are swapped: currency from column 12, then the amount from column
        // 11.
        AddSatir(SenetSatiri{senet.GetText(0), senet.GetText(1), senet.GetText(2), senet.GetText(3),
                             senet.GetText(4), senet.GetText(5), senet.GetText(6), senet.GetText(7),
                             senet.GetText(8), senet.GetText(9), senet.GetText(10), senet.GetText(12),
                             senet.GetFloat(11)});
    }
    CLocalQuery visa = LocalDatabase().ExecQuery(
        QStringLiteral("Select Banka, KartAdi, BelgeNo, Tarih, KartNosu, KartSonKullanmaTarihi, OnayKodu, Tutari, "
                       "TaksitSayisi From VISA Where TahsilatID = ?"),
        {m_tahsilatId});
    for (; !visa.Eof(); visa.NextRow()) {
        // The instalment count is read with 1 as its fallback value.
        AddSatir(VisaSatiri{visa.GetText(0), visa.GetText(1), visa.GetText(2), visa.GetText(3), visa.GetText(4),
                            visa.GetText(5), visa.GetText(6), visa.GetFloat(7), visa.GetInt(8, 1)});
    }
    CLocalQuery nakit = LocalDatabase().ExecQuery(
        QStringLiteral("Select Tutari, PARABIRIMI From Nakit Where TahsilatID = ?"), {m_tahsilatId});
    // The cash record also starts with the currency, so column 1 is passed before column 0.
    for (; !nakit.Eof(); nakit.NextRow())
        AddSatir(NakitSatiri{nakit.GetText(1), nakit.GetFloat(0)});
}

void CTahsilatDialog::InitGoruntule()
{
    // Loading comes first, since it fills the controls that are locked afterwards.
    LoadTahsilat();
    SetViewMode(true);
    m_musteri->setEnabled(false);
    m_notlar->setEnabled(false);
    m_tarih->setEnabled(false);
    m_musteriBul->setVisible(false);
    // There is nothing to cancel in a view, so the button that rejects the dialog is labelled as a
    // close button.
    m_iptal->setText(QStringLiteral("Kapat"));
}

void CTahsilatDialog::InitDuzelt()
{
    LoadTahsilat();
    // An edit keeps the customer it was stored for; date, note and lines remain open to change.
    m_musteri->setEnabled(false);
    m_musteriBul->setVisible(false);
}

// Save and cancel

CTahsilatKaydi CTahsilatDialog::Kayit() const
{
    // Gathers the form into one record, used both for saving the collection and for writing the
    // visit on cancel. It reads the controls as they stand, so it has to be called while they
    // still hold the entry.
    CTahsilatKaydi kayit;
    kayit.acilisModu = m_acilisModu;
    kayit.tahsilatModu = m_tahsilatModu;
    kayit.tahsilatId = m_tahsilatId;
    kayit.evrakId = m_evrakId;
    kayit.rootDisi = m_rootDisi;
    kayit.musteriDbind = Musteri().dbind;
    kayit.unvan = m_musteri->currentText();
    kayit.tarih = m_tarih->date().toString(QStringLiteral("dd-MM-yyyy"));
    kayit.aciklama = m_notlar->text();
    // The total is passed on as the displayed text, with two decimals.
    kayit.toplamMetni = m_toplam->text();
    kayit.doviz = m_doviz;
    kayit.root = m_root;
    kayit.satirlar = m_satirlar.Satirlar();
    return kayit;
}

void CTahsilatDialog::accept()
{
    // With no lines there is nothing to save: the dialog closes as accepted, and neither the
    // sending nor the receipt hook runs.
    if (m_satirlar.Count() == 0) {
        CHandheldDialog::accept();
        return;
    }
    int tahsilatId = -1;
    // If the save fails, the dialog stays open with its lines in place, so the user can try again
    // or cancel. The id is assigned inside the save step and needed for the receipt afterwards.
    if (!SaveAllOrNothing(QStringLiteral("Tahsilat"), [&] { tahsilatId = KaydetTahsilat(Kayit()); }))
        return;
    // The lines are dropped once they are stored, so another OK would find none and could not save
    // them twice.
    m_satirlar.Clear();
    // Both hooks are optional and run after a successful save, sending first and then the receipt,
    // which gets the id of the stored collection.
    if (TahsilatHooks().otomatikGonder)
        TahsilatHooks().otomatikGonder();
    if (TahsilatHooks().makbuz)
        TahsilatHooks().makbuz(tahsilatId);
    CHandheldDialog::accept();
}

void CTahsilatDialog::reject()
{
    // Leaving without a collection still goes through the visit writer, with the form as it
    // stands. The result is not tested, so the dialog closes whether or not the write succeeds.
    SaveAllOrNothing(QStringLiteral("Ziyaret"), [&] { WriteTahsilatZiyaret(Kayit(), false); });
    CHandheldDialog::reject();
}

} // namespace zd
