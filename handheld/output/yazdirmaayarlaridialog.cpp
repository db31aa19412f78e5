/*
 * Lets the user choose how to print one saved document, then hands a print request to the printer
 * object or the document's id to the server print. The id, the customer table flag and the address
 * have to be set before the dialog runs, because OnInitDialog uses them to load the record, the
 * port and the address list. One option table drives the radio buttons, the proposed port and the
 * print kind, with the button ids as its keys. Printing does not close the dialog, and the last
 * chosen kind stays in a member.
 */
#include "handheld/output/yazdirmaayarlaridialog.h"

#include "handheld/core/documenthelpers.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/localdatabaseerror.h"
#include "handheld/core/messagesink.h"
#include "handheld/core/settings.h"
#include "handheld/output/serverdanyazdirma.h"
#include "handheld/sales/senetlifatura.h"
#include "handheld/sales/tahsilatdialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zd {

namespace {

using D = CYazdirmaAyarlariDialog;

// Proposed when the layout has no row or its port is empty.
const QString kVarsayilanPort = QStringLiteral("COM4");

// The options: what each prints and the layout whose port it proposes. The promissory-note
// invoice prints as an invoice after its own step; the server print uses no layout.
struct CSecenek {
    int id;
    const char* text;
    // Empty for the options that Yazdir handles by their id.
    std::optional<CYazdirmaTipi> tipi;
    std::optional<DizaynTipi> dizayn;
};
// The order here is the order of the radio buttons on the screen.
const CSecenek kSecenekler[] = {
    {D::kIdFis, "Fiş Yazdır", CYazdirmaTipi::Fis, DizaynTipi::Fis},
    {D::kIdFatura, "Fatura Yazdır", CYazdirmaTipi::Fatura, DizaynTipi::Fatura},
    {D::kIdIrsaliye, "İrsaliye Yazdır", CYazdirmaTipi::Irsaliye, DizaynTipi::Irsaliye},
    {D::kIdStokFisi, "Stok Fişi Yazdır", CYazdirmaTipi::StokFisi, DizaynTipi::StokFisi},
    {D::kIdSiparisFisi, "Sipariş Fişi Yazdır", CYazdirmaTipi::SiparisFisi, DizaynTipi::SiparisFisi},
    {D::kIdSenetliFatura, "Senetli Fatura Yazdır", std::nullopt, DizaynTipi::Fatura},
    {D::kIdServer, "Server'dan Yazdır", std::nullopt, std::nullopt},
};

const CSecenek* SecenekOf(int id)
{
    // Null when no option has the id, such as the -1 a button group gives while nothing is
    // checked, so callers test the result.
    for (const CSecenek& secenek : kSecenekler) {
        if (secenek.id == id)
            return &secenek;
    }
    return nullptr;
}

int OptionOf(CYazdirmaTipi tipi)
{
    // An empty tipi never equals a value, so the promissory-note and server rows cannot match:
    // Fatura leads to the plain invoice button. A kind without a row falls back to the receipt.
    for (const CSecenek& secenek : kSecenekler) {
        if (secenek.tipi == tipi)
            return secenek.id;
    }
    return D::kIdFis;
}

} // namespace

CYazdirmaAyarlariDialog::CYazdirmaAyarlariDialog(QWidget* parent)
    : CHandheldDialog(kTemplateId, QStringLiteral("Yazdırma Ayarları"), parent)
    , m_port(AddControl(kIdPort, new QLineEdit(this)))
    , m_adresBox(AddControl(kIdAdres, new QComboBox(this)))
    , m_secenekler(new QButtonGroup(this))
    , m_kdvYaz(AddControl(kIdKdvYaz, new QCheckBox(QStringLiteral("KDV'yi Yaz"), this)))
    , m_bakiyeYaz(AddControl(kIdBakiyeYaz, new QCheckBox(QStringLiteral("Bakiye yaz"), this)))
{
    // Editable, so that an address missing from the list can be typed or preset.
    m_adresBox->setEditable(true);
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Port"), this), 0, 0);
    fields->addWidget(m_port, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Adres"), this), 1, 0);
    fields->addWidget(m_adresBox, 1, 1);
    fields->setColumnStretch(1, 1);

    auto* options = new QVBoxLayout;
    options->setSpacing(2);
    for (const CSecenek& secenek : kSecenekler)
        options->addWidget(AddOption(secenek.id, secenek.text));
    auto* checks = new QHBoxLayout;
    checks->addWidget(m_kdvYaz);
    checks->addWidget(m_bakiyeYaz);

    auto* tahsilat = AddControl(kIdTahsilat, new QPushButton(QStringLiteral("Tahsilat"), this));
    auto* yazdir = AddControl(kIdYazdir, new QPushButton(QStringLiteral("Yazdır"), this));
    auto* kapat = AddControl(kIdOk, new QPushButton(QStringLiteral("Kapat"), this));
    // The three buttons share the screen's width.
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(2);
    for (QPushButton* button : {tahsilat, yazdir, kapat}) {
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        buttons->addWidget(button);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(3);
    layout->addLayout(fields);
    layout->addLayout(options);
    layout->addLayout(checks);
    layout->addStretch();
    layout->addLayout(buttons);

    // The promissory-note and server buttons are not connected, so clicking one of them leaves the
    // port field as it is.
    for (int id : {kIdFis, kIdFatura, kIdIrsaliye, kIdStokFisi, kIdSiparisFisi})
        connect(Control<QRadioButton>(id), &QRadioButton::clicked, this, &D::ShowPort);
    connect(tahsilat, &QPushButton::clicked, this, &D::OnTahsilat);
    connect(yazdir, &QPushButton::clicked, this, &D::OnYazdir);
    connect(kapat, &QPushButton::clicked, this, &QDialog::accept);
}

QRadioButton* CYazdirmaAyarlariDialog::AddOption(int id, const char* text)
{
    // The table keeps plain char texts with Turkish letters, which have to be decoded as UTF-8.
    auto* option = AddControl(id, new QRadioButton(QString::fromUtf8(text), this));
    // The group gets the same id as the control, so checkedId leads straight back to the option's
    // table row.
    m_secenekler->addButton(option, id);
    return option;
}

void CYazdirmaAyarlariDialog::OnInitDialog()
{
    Control<QRadioButton>(OptionOf(m_yazdirmaTipi))->setChecked(true);
    m_bakiyeYaz->setChecked(true);
    CLocalQuery belge = LocalDatabase().ExecQuery(
        QStringLiteral("Select FaturaTipi, (Select ProgramData From Ayarlar) As OnlineData From Fatura Where ID = ?"),
        {m_faturaId});
    // The type has to be known before ReadBelge and FillAdresler run, since both choose the
    // customer table by it. A missing document counts as type 0.
    m_faturaTipi = belge.Eof() ? 0 : belge.GetInt(0);
    // The subselect brings ProgramData from the settings along with the document; the server
    // option needs its online bit and an existing document.
    const bool online = !belge.Eof() && HasBit(belge.GetInt(1), kProgramDataOnline);
    belge.Finalize();
    ReadBelge();
    Control<QRadioButton>(kIdServer)->setEnabled(online);
    // Checking a button from code does not emit clicked, so the first port has to be fetched here.
    ShowPort();
    FillAdresler();
}

void CYazdirmaAyarlariDialog::ReadBelge()
{
    // The coupon document is the one of type 13 whose ToplamKoli holds this document's id. Its
    // amounts are taken off, or 0 when there is none: a Tutari of 100 with a coupon of 15 gives
    // 85.
    CLocalQuery query = LocalDatabase().ExecQuery(
        QStringLiteral("Select F.ID, F.MusteriID, F.FaturaNo, F.Tarih, M.Unvani, "
                       "F.Tutari - coalesce(Kupon.Tutari, 0), F.KDV - coalesce(Kupon.KDV, 0) From Fatura F "
                       "Left Outer Join %1 M On M.ID = F.MusteriID "
                       "Left Outer Join Fatura Kupon On Kupon.FaturaTipi = 13 And Kupon.ToplamKoli = F.ID "
                       "Where F.ID = ?")
            .arg(GetMusteriTableName(m_faturaTipi, m_araIslem)),
        {m_faturaId});
    // The record then keeps its defaults, with customer -1 and an empty title.
    if (query.Eof())
        return;
    m_belge = {query.GetInt(0), query.GetInt(1, -1), query.GetText(2), query.GetText(3), query.GetText(4),
               query.GetFloat(5), query.GetFloat(6)};
}

void CYazdirmaAyarlariDialog::ShowPort()
{
    const CSecenek* secenek = SecenekOf(m_secenekler->checkedId());
    // An option without a layout keeps the port already shown.
    if (!secenek || !secenek->dizayn)
        return;
    CLocalQuery query = LocalDatabase().ExecQuery(QStringLiteral("Select Port From FATURADIZAYN Where DizaynType = ?"),
                                                  {int(*secenek->dizayn)});
    const QString port = query.Eof() ? QString() : query.GetText(0);
    m_port->setText(port.isEmpty() ? kVarsayilanPort : port);
}

void CYazdirmaAyarlariDialog::FillAdresler()
{
    // The customer's code is read from the table of the document's type, whatever the flag.
    CLocalQuery musteri = LocalDatabase().ExecQuery(
        QStringLiteral("Select M.FirmaKodu From %1 M Inner Join Fatura F On F.MusteriID = M.ID Where F.ID = ?")
            .arg(GetMusteriTableName(m_faturaTipi)),
        {m_faturaId});
    const QString firmaKodu = musteri.Eof() ? QString() : musteri.GetText(0);
    musteri.Finalize();
    QStringList adresler;
    // The single firm code is bound to both halves through ?1, so the customer's own rows and the
    // extra addresses are found together.
    CLocalQuery query = LocalDatabase().ExecQuery(
        QStringLiteral("Select Adres From Musteri Where FirmaKodu = ?1 And Adres Is Not Null "
                       "Union All Select Adres From ADRESLER Where FirmaKodu = ?1 And Adres Is Not Null"),
        {firmaKodu});
    for (; !query.Eof(); query.NextRow()) {
        // Union All lets duplicates through; the first of each is kept, so A, B, A becomes A, B.
        if (!adresler.contains(query.GetText(0)))
            adresler.append(query.GetText(0));
    }
    m_adresBox->clear();
    m_adresBox->addItems(adresler);
    // A preset address wins even when the list lacks it; otherwise the first one found is
    // selected.
    if (!m_adres.isEmpty())
        m_adresBox->setEditText(m_adres);
    else if (!adresler.isEmpty())
        m_adresBox->setCurrentIndex(0);
}

std::optional<CSenetBilgisi> CYazdirmaAyarlariDialog::AskSenet()
{
    // The dialog starts with the total including tax, so a Tutari of 100 and a KDV of 18 propose
    // 118. Its m_tarih goes in as the document's date and is read back after acceptance as the
    // note's date.
    CLocalQuery belge = LocalDatabase().ExecQuery(
        QStringLiteral("Select FaturaTipi, Tutari + KDV As Tutari, Tarih From Fatura Where ID = ?"), {m_faturaId});
    const int faturaTipi = belge.Eof() ? 0 : belge.GetInt(0);
    CSenetliFatura dialog(this);
    dialog.m_tutar = belge.Eof() ? 0.0 : belge.GetFloat(1);
    dialog.m_tarih = belge.Eof() ? QString() : belge.GetText(2);
    belge.Finalize();
    // The customer's OPSIYON is proposed as the number of days, 0 when no customer is found.
    CLocalQuery opsiyon = LocalDatabase().ExecQuery(
        QStringLiteral("Select OPSIYON From %1 M Left Outer Join Fatura F On F.MusteriID = M.ID Where F.ID = ?")
            .arg(GetMusteriTableName(faturaTipi, m_araIslem)),
        {m_faturaId});
    dialog.m_opsiyonGun = opsiyon.Eof() ? 0 : opsiyon.GetInt(0);
    opsiyon.Finalize();
    if (RunHandheldDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    return CSenetBilgisi{dialog.m_tutar, dialog.m_tarih};
}

void CYazdirmaAyarlariDialog::OnYazdir()
{
    // Qt does not support exceptions leaving a slot, so a database error has to end here.
    try {
        Yazdir();
    } catch (const CLocalDatabaseError&) {
        // shown by the layer; the dialog stays for another try
    }
}

void CYazdirmaAyarlariDialog::Yazdir()
{
    const int secili = m_secenekler->checkedId();
    // The server print takes the id alone; port, address and check boxes play no part, and the
    // remembered kind does not change.
    if (secili == kIdServer) {
        PrintOnServer(m_faturaId);
        return;
    }
    CYazdirmaIstegi istek;
    istek.port = m_port->text();
    // With printer type 0 an empty port ends the print without a message; other types go on
    // without one.
    if (ProgramSettings().YaziciTipi == 0 && istek.port.isEmpty())
        return;
    // The note is asked for before the kind is changed, so cancelling leaves m_yazdirmaTipi as it
    // was. On acceptance the request is an ordinary invoice that also carries the note.
    if (secili == kIdSenetliFatura) {
        istek.senet = AskSenet();
        if (!istek.senet)
            return;
        m_yazdirmaTipi = CYazdirmaTipi::Fatura;
    } else if (const CSecenek* secenek = SecenekOf(secili); secenek && secenek->tipi) {
        m_yazdirmaTipi = *secenek->tipi;
    }
    istek.faturaId = m_faturaId;
    istek.araIslem = m_araIslem;
    istek.tipi = m_yazdirmaTipi;
    istek.adres = m_adresBox->currentText();
    istek.kdvYaz = m_kdvYaz->isChecked();
    istek.bakiyeYaz = m_bakiyeYaz->isChecked();
    m_yazdirici.Print(istek);
}

void CYazdirmaAyarlariDialog::OnTahsilat()
{
    CTahsilatIstegi istek;
    // The collection starts from the type and title read at opening, not from what is chosen for
    // printing.
    istek.root.FaturaTipi = m_faturaTipi;
    istek.root.Unvani = m_belge.unvani;
    CTahsilatDialog dialog(this);
    dialog.SetAcilisModu(CTahsilatDialog::Yeni);
    // The collection names a route customer by its Musteri row; a customer only in the full
    // list is found there by its title.
    if (GetMusteriTableName(m_faturaTipi, m_araIslem) == QLatin1String("Musteri")) {
        istek.root.CariID = m_belge.musteriId;
    } else {
        // The document's customer id is a row of TumMusteriler here, and DBIND links the two
        // tables: id 70 there and id 12 in Musteri with the same DBIND give CariID 12.
        CLocalQuery musteri = LocalDatabase().ExecQuery(
            QStringLiteral("Select M.ID From Musteri M Inner Join TumMusteriler T On T.DBIND = M.DBIND Where T.ID = ?"),
            {m_belge.musteriId});
        if (!musteri.Eof()) {
            istek.root.CariID = musteri.GetInt(0);
        } else {
            // Without a Musteri row CariID is left unset, and the customer is carried by title
            // with the rootDisi mark.
            istek.rootDisi = true;
            dialog.SetMusteriUnvani(m_belge.unvani);
        }
    }
    dialog.SetIstek(istek);
    RunHandheldDialog(dialog);
}

} // namespace zd
