/*
 * Asks for a series of documents: first due date, interval, count and amounts. Three handlers keep
 * FTutar, FToplam and the count consistent, each recomputing one amount and showing it. SetEvrak
 * must run before the dialog is shown, as FormShow needs the currency key from FEvrak; GetEvrak
 * builds the result from the editors and FTutar.
 */
#include "finance/portfolio/siralibilgi.h"

#include "framework/mainwindow/commonmain.h"
#include "framework/messages/presenter.h"
#include "framework/messages/zdcomp.h"
#include "platform/ui/calcedit.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>

namespace zd {

namespace {

const QString kAmountPattern = QStringLiteral(",0.00;-,0.00");

QSpinBox* NewSpin(QWidget* parent, const char* name)
{
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QLatin1String(name));
    // The minimum of 1 keeps the divisions by the count from dividing by zero.
    spin->setRange(1, 9999);
    spin->setValue(1);
    return spin;
}

}  // namespace

TSiraliBilgi::TSiraliBilgi(QWidget* parent)
    : TportfoyDialog(parent),
      BaslamaVade(NewDateEdit(QStringLiteral("BaslamaVade"))),
      Tutar(NewAmountEdit(QStringLiteral("Tutar"), kAmountPattern, &FTutar)),
      ToplamTutar(NewAmountEdit(QStringLiteral("ToplamTutar"), kAmountPattern, &FToplam)),
      ParaBirimi(NewCurrencyCombo(QStringLiteral("ParaBirimi"))),
      VadeAralik(NewSpin(ClientArea(), "VadeAralik")),
      GunRadio(new QRadioButton(QStringLiteral("Gün"), ClientArea())),
      ayRadio(new QRadioButton(QStringLiteral("Ay"), ClientArea())),
      evrakSayisi(NewSpin(ClientArea(), "evrakSayisi"))
{
    setObjectName(QStringLiteral("TSiraliBilgi"));
    setWindowTitle(QStringLiteral("Sıralı Evrak Bilgileri"));
    myPanel->SetHeader(QStringLiteral("Sıralı Evrak Bilgileri"));
    myPanel->SetRemark(QStringLiteral("Evrak Sayısı, Vade Aralığı ve Tutarları Girin"));
    GunRadio->setObjectName(QStringLiteral("GunRadio"));
    ayRadio->setObjectName(QStringLiteral("ayRadio"));
    ayRadio->setChecked(true);
    AddRow(QStringLiteral("Başlangıç Vadesi"), BaslamaVade);
    AddRow(QStringLiteral("Evrak Tutarı"), Tutar);
    AddRow(QStringLiteral("Toplam Tutar"), ToplamTutar);
    AddRow(QStringLiteral("Para Birimi"), ParaBirimi);
    auto* interval = new QWidget(ClientArea());
    auto* intervalLayout = new QHBoxLayout(interval);
    intervalLayout->setContentsMargins(0, 0, 0, 0);
    intervalLayout->addWidget(VadeAralik, 1);
    // Adding the radios to this layout makes them children of interval, so Qt treats the two as
    // one exclusive group.
    intervalLayout->addWidget(GunRadio);
    intervalLayout->addWidget(ayRadio);
    AddRow(QStringLiteral("Vade Aralığı"), interval);
    AddRow(QStringLiteral("Evrak Sayısı"), evrakSayisi);
    connect(Tutar, &QLineEdit::textEdited, this, &TSiraliBilgi::TutarEdited);
    connect(ToplamTutar, &QLineEdit::textEdited, this, &TSiraliBilgi::ToplamEdited);
    connect(evrakSayisi, &QSpinBox::valueChanged, this, &TSiraliBilgi::SayiChanged);
    resize(380, 300);
}

void TSiraliBilgi::SetEvrak(const TSiraliEvrak& evrak)
{
    FEvrak = evrak;
    // setValue would otherwise run SayiChanged and divide the previous total before the new
    // amounts are loaded.
    const QSignalBlocker blockCount(evrakSayisi);
    ShowDateOrToday(BaslamaVade, evrak.baslamaVade);
    VadeAralik->setValue(evrak.VadeAralik);
    (evrak.AralikTip == 0 ? GunRadio : ayRadio)->setChecked(true);
    evrakSayisi->setValue(evrak.EvrakSayisi);
    FTutar = evrak.Tutar;
    // Uses the spin box's value because setValue clamps to 1..9999: a stored count of 0 becomes 1.
    FToplam = FTutar * evrakSayisi->value();
    ShowAmount(Tutar, FTutar);
    ShowAmount(ToplamTutar, FToplam);
    BaslamaVade->setFocus();
}

TSiraliEvrak TSiraliBilgi::GetEvrak() const
{
    TSiraliEvrak evrak;
    evrak.baslamaVade = DateOf(BaslamaVade);
    evrak.Tutar = FTutar;
    evrak.DovizID = ComboKey(*ParaBirimi);
    evrak.VadeAralik = VadeAralik->value();
    // 0 is days and 1 months; SetEvrak reads every value other than 0 as months.
    evrak.AralikTip = GunRadio->isChecked() ? 0 : 1;
    evrak.EvrakSayisi = evrakSayisi->value();
    return evrak;
}

void TSiraliBilgi::FormShow()
{
    TportfoyDialog::FormShow();
    // The key can be selected only now, once the list is in the combo.
    OpenCurrencyList(ParaBirimi, false, FEvrak.DovizID);
    BaslamaVade->setFocus();
}

void TSiraliBilgi::TutarEdited()
{
    // 250 with a count of 4 gives a total of 1000. ShowAmount does not emit textEdited, so
    // ToplamEdited is not set off in turn.
    FToplam = FTutar * evrakSayisi->value();
    ShowAmount(ToplamTutar, FToplam);
}

void TSiraliBilgi::ToplamEdited()
{
    // FTutar keeps the full quotient: 1000 over 3 is shown with two decimals, but GetEvrak returns
    // it unrounded.
    FTutar = FToplam / evrakSayisi->value();
    ShowAmount(Tutar, FTutar);
}

void TSiraliBilgi::SayiChanged()
{
    // A new count keeps the total and changes the single amount: 1200 over 3 is 400, over 4 it is
    // 300.
    FTutar = FToplam / evrakSayisi->value();
    ShowAmount(Tutar, FTutar);
}

bool ShowSiraliBilgi(TSiraliEvrak& evrak)
{
    TSiraliBilgi dialog(MainForm());
    dialog.SetEvrak(evrak);
    if (Presenter().RunDialog(dialog) != QDialog::Accepted)
        return false;
    evrak = dialog.GetEvrak();
    return true;
}

}  // namespace zd
