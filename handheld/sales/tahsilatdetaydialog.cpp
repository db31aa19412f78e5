/*
 * Builds payment line dialogs from a table of fields and turns what was typed into a line record.
 * The shared base creates one control per table entry, fills the bank, card and currency lists on
 * opening, and then either shows a stored line or puts in defaults for a new one. Fields are
 * reached by control id through a pair of text functions, so a concrete dialog mostly maps ids to
 * record members in both directions. A line to show, or the customer for the defaults, must be set
 * before the dialog opens. The record is meant to be read after OK, when the required fields and
 * the amount have been tested.
 */
#include "handheld/sales/tahsilatdetaydialog.h"

#include "handheld/core/localdatabase.h"
#include "handheld/core/messagesink.h"
#include "handheld/core/printftext.h"
#include "handheld/core/sayiedit.h"
#include "handheld/core/settings.h"
#include "platform/text/clock.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zd {

namespace {

// Display, parsing and output of dates share this format, so a date text written by Text() can be
// read back by SetText().
const QString kTarihBicimi = QStringLiteral("dd-MM-yyyy");

// Makes the control for a field's kind and leaves its registration under the id to the
// constructor. A plain text field is what remains when no other kind matches.
QWidget* CreateAlan(const CDetayAlani& alan, QWidget* parent)
{
    switch (alan.tur) {
    case CDetayAlani::Tarih: {
        auto* tarih = new QDateEdit(parent);
        tarih->setDisplayFormat(kTarihBicimi);
        tarih->setDate(Clock::Today());
        return tarih;
    }
    case CDetayAlani::Banka:
    case CDetayAlani::KartAdi: {
        auto* combo = new QComboBox(parent);
        // Bank and card names can be typed as well as picked, so a name that the local tables lack
        // can still be entered.
        combo->setEditable(true);
        return combo;
    }
    case CDetayAlani::ParaBirimi:
        return new QComboBox(parent);
    case CDetayAlani::Tutar:
    case CDetayAlani::Taksit: {
        auto* sayi = new CSayiEdit(parent);
        // An amount gets two decimals, an instalment count none.
        sayi->SetFormat(alan.tur == CDetayAlani::Tutar ? 2 : 0, true);
        return sayi;
    }
    case CDetayAlani::Metin:
        break;
    }
    return new QLineEdit(parent);
}

// The text must match the format exactly; anything else, an empty text included, gives an invalid
// date.
QDate DateOf(const QString& text)
{
    return QDate::fromString(text, kTarihBicimi);
}

} // namespace

// Lays the fields out in table order: column 0 holds the labels, columns 1 and 2 the controls. A
// field with a label opens a row, one without joins the row above, so the first field of a table
// needs a label.
CTahsilatDetayDialog::CTahsilatDetayDialog(int templateId, const QString& caption, QList<CDetayAlani> alanlar,
                                           int musBanka, QWidget* parent)
    : CHandheldDialog(templateId, caption, parent)
    , m_alanlar(std::move(alanlar))
    , m_musBanka(musBanka)
{
    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    // The counter is raised before use, which puts the first labelled field on row 0.
    int row = -1;
    for (const CDetayAlani& alan : m_alanlar) {
        QWidget* widget = AddControl(alan.id, CreateAlan(alan, this));
        // The width hint is ignored so that a long bank name or title cannot widen the form; the
        // column stretches below share out the width instead.
        widget->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        if (*alan.etiket) {
            grid->addWidget(new QLabel(QString::fromUtf8(alan.etiket), this), ++row, 0);
            grid->addWidget(widget, row, 1, 1, 2);
        } else {
            // The second field of a row takes the right half.
            QLayoutItem* first = grid->itemAtPosition(row, 1);
            // The first control was added across both columns and has to be put back with a span
            // of one. In the cheque table the amount first fills columns 1 and 2 of row 5; when
            // the currency follows, the amount shrinks to column 1 and the currency takes column
            // 2. Taking the item out of the grid does not delete it.
            grid->removeItem(first);
            grid->addItem(first, row, 1);
            grid->addWidget(widget, row, 2);
        }
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addWidget(CreateOkCancelButtons());
    // This must follow the loop, since it looks up controls the loop creates. The cheque dialog
    // has a bank field but no card field and so gets no connection.
    if (auto* banka = Control<QComboBox>(kIdBanka); banka && Control<QComboBox>(kIdKartAdi))
        connect(banka, &QComboBox::currentIndexChanged, this, &CTahsilatDetayDialog::FillKartAdlari);
}

// The lists are filled first, because a stored line is shown by selecting its texts in them. View
// mode then ends the set-up, so that defaults for a new line do not overwrite stored values.
void CTahsilatDetayDialog::OnInitDialog()
{
    if (auto* banka = Control<QComboBox>(kIdBanka)) {
        banka->clear();
        CLocalQuery query = LocalDatabase().ExecQuery(
            QStringLiteral("Select BANKAADI From BANKALAR Where MusBanka = ?"), {m_musBanka});
        for (; !query.Eof(); query.NextRow())
            banka->addItem(query.GetText(0));
        banka->setCurrentIndex(banka->count() > 0 ? 0 : -1);
        // The card list is filled by a direct call as well, because the signal comes only with a
        // change of index: an empty bank list stays at -1, and a filled one already stands at 0
        // after its first entry.
        FillKartAdlari();
    }
    if (auto* paraBirimi = Control<QComboBox>(kIdParaBirimi)) {
        paraBirimi->clear();
        paraBirimi->addItems({QStringLiteral("TL"), QStringLiteral("USD($)"), QStringLiteral("EURO(€)")});
        paraBirimi->setCurrentIndex(0);
        // Without foreign currency the list stays on its first entry, TL, and cannot be changed.
        paraBirimi->setEnabled(IsDovizEnabled());
    }
    if (m_gosterilecek) {
        Goster();
        SetViewMode(true);
        return;
    }
    // The card dialog is the one with this control; a new card payment starts as a single
    // instalment.
    if (auto* taksit = Control<CSayiEdit>(CVisaDetayDialog::kIdTaksit))
        taksit->SetValue(1);
    // With no customer the dates stay at today and the other fields stay empty.
    if (m_musteriDbind.isEmpty())
        return;
    // MusteriVarsayilanlari() reads this row by position, 0 title, 1 tax office, 2 tax number, 3
    // address, so the column order must not change. Column 4, the option days, is used here.
    CLocalQuery musteri = LocalDatabase().ExecQuery(
        QStringLiteral("Select Unvani, VergiDairesi, VergiNosu, Adres, Coalesce(OPSIYON, 0) From TUMMUSTERILER "
                       "Where DBIND = ?"),
        {m_musteriDbind});
    if (musteri.Eof())
        return;
    // The due date is counted from today: an OPSIYON of 45 puts it 45 days ahead, and a null one
    // counts as 0.
    if (auto* vade = Control<QDateEdit>(kIdVade))
        vade->setDate(Clock::Today().addDays(musteri.GetInt(4)));
    MusteriVarsayilanlari(musteri);
}

// The cards are looked up by the bank's name, not by an id, so the current text of the bank field
// is the key. Dialogs without a card field return at once.
void CTahsilatDetayDialog::FillKartAdlari()
{
    auto* kartAdi = Control<QComboBox>(kIdKartAdi);
    if (!kartAdi)
        return;
    kartAdi->clear();
    CLocalQuery query = LocalDatabase().ExecQuery(QStringLiteral("Select KARTADI From BANKAKARTLAR Where BANKA = ?"),
                                                  {Control<QComboBox>(kIdBanka)->currentText()});
    for (; !query.Eof(); query.NextRow())
        kartAdi->addItem(query.GetText(0));
    kartAdi->setCurrentIndex(kartAdi->count() > 0 ? 0 : -1);
}

// The kind of control decides how the text is made. An id that has no control gives an empty text,
// since the casts pass a null pointer through.
QString CTahsilatDetayDialog::Text(int id) const
{
    QWidget* widget = Control<QWidget>(id);
    if (auto* tarih = qobject_cast<QDateEdit*>(widget))
        return tarih->date().toString(kTarihBicimi);
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return combo->currentText();
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit->text();
    return {};
}

// The counterpart of Text(). A combo box selects a matching entry; if there is none, an editable
// one takes the text as typed and a fixed one, such as the currency list, keeps its selection.
void CTahsilatDetayDialog::SetText(int id, const QString& text)
{
    QWidget* widget = Control<QWidget>(id);
    if (auto* tarih = qobject_cast<QDateEdit*>(widget)) {
        tarih->setDate(DateOf(text));
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        const int index = combo->findText(text);
        if (index >= 0)
            combo->setCurrentIndex(index);
        else if (combo->isEditable())
            combo->setEditText(text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->setText(text);
    }
}

// The id of the amount differs between the dialogs, 10078 for cash and card, 10120 for cheque and
// bond, so the field is found by its kind.
CSayiEdit* CTahsilatDetayDialog::TutarAlani() const
{
    for (const CDetayAlani& alan : m_alanlar) {
        if (alan.tur == CDetayAlani::Tutar)
            return Control<CSayiEdit>(alan.id);
    }
    return nullptr;
}

double CTahsilatDetayDialog::Tutari() const
{
    // There is no null test here: a field table must contain an amount field, as the four in this
    // file do.
    return TutarAlani()->GetValue();
}

void CTahsilatDetayDialog::SetTutari(double tutar)
{
    TutarAlani()->SetValue(tutar);
}

void CTahsilatDetayDialog::SetMusteriUnvani(const QString& unvan)
{
    SetText(kIdKesideEden, unvan);
    SetText(kIdCiroEden, unvan);
}

void CTahsilatDetayDialog::accept()
{
    for (const CDetayAlani& alan : m_alanlar) {
        // A field holding nothing but spaces counts as empty. The check stops at the first gap and
        // leaves the dialog open.
        if (alan.zorunlu && Text(alan.id).trimmed().isEmpty()) {
            HandheldMessage(QStringLiteral("Tüm Alanları doldurmanız gerek..."), CMessageButtons::Ok,
                            HandheldCaption(), this);
            return;
        }
    }
    // Written as a negated comparison so that a value that is not a number is refused along with
    // zero and negative amounts.
    if (!(Tutari() > 0.0)) {
        HandheldMessage(QStringLiteral("Tutar 0 olamaz..."), CMessageButtons::Ok, HandheldCaption(), this);
        TutarAlani()->setFocus();
        return;
    }
    CHandheldDialog::accept();
}

// Cash

CNakitTahsilatDialog::CNakitTahsilatDialog(QWidget* parent)
    : CTahsilatDetayDialog(kTemplateId, QStringLiteral("Nakit Tahsilat"),
                           {{kIdParaBirimi, "Para Birimi", CDetayAlani::ParaBirimi, false},
                            {kIdTutar, "Tutarı", CDetayAlani::Tutar, false}},
                           -1, parent)
{
}

NakitSatiri CNakitTahsilatDialog::Satir() const
{
    // The currency goes into the line as the text of the list entry, "USD($)" for example, and not
    // as an index.
    return {Text(kIdParaBirimi), Tutari()};
}

// Cheque

CCekDetayDialog::CCekDetayDialog(QWidget* parent)
    : CSatirGosterenDialog(kTemplateId, QStringLiteral("Çek Detayları"),
                           {{10217, "Çek Nosu", CDetayAlani::Metin, true},
                            {kIdBanka, "Banka", CDetayAlani::Banka, true},
                            {10215, "Şube", CDetayAlani::Metin, true},
                            {10198, "Hesap No", CDetayAlani::Metin, true},
                            {kIdVade, "Vade", CDetayAlani::Tarih, false},
                            {kIdTutar, "Tutarı", CDetayAlani::Tutar, true},
                            {kIdParaBirimi, "", CDetayAlani::ParaBirimi, true},
                            {kIdKesideTarihi, "Keşide Trh/Yeri", CDetayAlani::Tarih, false},
                            {kIdKesideYeri, "", CDetayAlani::Metin, true},
                            {kIdKesideEden, "Keşide Eden", CDetayAlani::Metin, true},
                            {kIdCiroEden, "Ciro Eden", CDetayAlani::Metin, true}},
                           1, parent)
{
}

// Only the fields a bond does not have are set here; the ones in common go through GosterEvrak().
void CCekDetayDialog::Goster()
{
    SetText(10217, m_satir.CekNosu);
    SetText(kIdBanka, m_satir.Banka);
    SetText(10215, m_satir.Sube);
    SetText(10198, m_satir.BankaHesapNo);
    GosterEvrak(m_satir);
}

void CCekDetayDialog::MusteriVarsayilanlari(const CLocalQuery& musteri)
{
    // Column 0 of the customer row is the title. It is put in as both drawer and endorser and can
    // be overwritten by the user.
    SetMusteriUnvani(musteri.GetText(0));
}

CekSatiri CCekDetayDialog::Satir() const
{
    // The shared reader fills amount, currency, dates and parties first; the cheque's own fields
    // are then added to the same record.
    CekSatiri satir = OkuEvrak<CekSatiri>();
    satir.CekNosu = Text(10217);
    satir.Banka = Text(kIdBanka);
    satir.Sube = Text(10215);
    satir.BankaHesapNo = Text(10198);
    return satir;
}

// Bond

CSenetDetayDialog::CSenetDetayDialog(QWidget* parent)
    : CSatirGosterenDialog(kTemplateId, QStringLiteral("Senet Detayları"),
                           {{10221, "Senet Nosu", CDetayAlani::Metin, true},
                            {10224, "Vergi Dai./No", CDetayAlani::Metin, true},
                            {10227, "", CDetayAlani::Metin, true},
                            {10229, "Adres", CDetayAlani::Metin, true},
                            {10232, "Adres2 / Şehir", CDetayAlani::Metin, true},
                            {10237, "", CDetayAlani::Metin, true},
                            {kIdTutar, "Tutarı", CDetayAlani::Tutar, false},
                            {kIdParaBirimi, "", CDetayAlani::ParaBirimi, false},
                            {kIdVade, "Vade", CDetayAlani::Tarih, false},
                            {kIdKesideTarihi, "Keşide Trh/Yeri", CDetayAlani::Tarih, false},
                            {kIdKesideYeri, "", CDetayAlani::Metin, false},
                            {kIdKesideEden, "Keşide Eden", CDetayAlani::Metin, true},
                            {kIdCiroEden, "Ciro Eden", CDetayAlani::Metin, true}},
                           -1, parent)
{
}

void CSenetDetayDialog::Goster()
{
    SetText(10221, m_satir.SenetNosu);
    SetText(10224, m_satir.VergiDairesi);
    SetText(10227, m_satir.VergiNosu);
    SetText(10229, m_satir.Adres1);
    SetText(10232, m_satir.Adres2);
    SetText(10237, m_satir.Sehir);
    GosterEvrak(m_satir);
}

// The customer has one address column, which goes into the first address field. The second address
// and the city are required and stay for the user to fill in.
void CSenetDetayDialog::MusteriVarsayilanlari(const CLocalQuery& musteri)
{
    SetText(10224, musteri.GetText(1));
    SetText(10227, musteri.GetText(2));
    SetText(10229, musteri.GetText(3));
    SetMusteriUnvani(musteri.GetText(0));
}

SenetSatiri CSenetDetayDialog::Satir() const
{
    // The ids written below must mirror those in Goster(), or a stored bond would show its texts
    // in the wrong fields.
    SenetSatiri satir = OkuEvrak<SenetSatiri>();
    satir.SenetNosu = Text(10221);
    satir.VergiDairesi = Text(10224);
    satir.VergiNosu = Text(10227);
    satir.Adres1 = Text(10229);
    satir.Adres2 = Text(10232);
    satir.Sehir = Text(10237);
    return satir;
}

// Card

CVisaDetayDialog::CVisaDetayDialog(QWidget* parent)
    : CSatirGosterenDialog(kTemplateId, QStringLiteral("VISA Ödeme Detayları"),
                           {{kIdBanka, "Banka", CDetayAlani::Banka, true},
                            {kIdKartAdi, "Kart Adı", CDetayAlani::KartAdi, false},
                            {kIdTutar, "Tutarı", CDetayAlani::Tutar, false},
                            {10240, "Belge No", CDetayAlani::Metin, true},
                            {10242, "Tarih", CDetayAlani::Tarih, false},
                            {10243, "Kart Nosu", CDetayAlani::Metin, true},
                            {10238, "Son Kul. Trh.", CDetayAlani::Tarih, false},
                            {10245, "Onay Kodu", CDetayAlani::Metin, true},
                            {kIdTaksit, "Taksit sayısı", CDetayAlani::Taksit, true}},
                           0, parent)
{
}

void CVisaDetayDialog::Goster()
{
    // The bank goes before the card name: selecting a bank refills the card list through the index
    // signal, and that would replace a card name set earlier.
    SetText(kIdBanka, m_satir.Banka);
    SetText(kIdKartAdi, m_satir.KartAdi);
    SetText(10240, m_satir.BelgeNo);
    SetText(10243, m_satir.KartNosu);
    SetText(10245, m_satir.OnayKodu);
    SetTutari(m_satir.Tutari);
    // The count is a number in the record, so it goes to the number field directly instead of
    // through SetText().
    Control<CSayiEdit>(kIdTaksit)->SetValue(m_satir.TaksitSayisi);
    SetText(10242, m_satir.Tarih);
    SetText(10238, m_satir.KartSonKullanmaTarihi);
}

VisaSatiri CVisaDetayDialog::Satir() const
{
    VisaSatiri satir;
    satir.Banka = Text(kIdBanka);
    satir.KartAdi = Text(kIdKartAdi);
    satir.BelgeNo = Text(10240);
    satir.Tarih = Text(10242);
    satir.KartNosu = Text(10243);
    satir.KartSonKullanmaTarihi = Text(10238);
    satir.OnayKodu = Text(10245);
    satir.Tutari = Tutari();
    // The field has no decimals, so the cast from double has no typed fraction to cut off.
    satir.TaksitSayisi = int(Control<CSayiEdit>(kIdTaksit)->GetValue());
    return satir;
}

} // namespace zd
