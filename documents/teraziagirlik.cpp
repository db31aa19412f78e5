/*
 * Lets the user read a weight from the scale, with an optional tare, and returns the difference.
 * The tare and weigh buttons both open the port and set FDara, which decides the display that
 * arriving batches go to. The displays themselves hold the readings: OK parses their texts back
 * and subtracts. The settings dialog edits a copy of the line settings, and done stores the port
 * name and closes the port however the dialog ends.
 */
#include "documents/teraziagirlik.h"

#include "framework/core/appoptions.h"
#include "framework/core/readerwriter.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/messages/messages.h"
#include "framework/messages/zdcomp.h"
#include "framework/messages/presenter.h"
#include "platform/text/displayformat.h"
#include "platform/text/numbertext.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSerialPortInfo>

namespace zd {

namespace {

const QString kSection = QStringLiteral("TERAZI");
const QString kPortKey = QStringLiteral("PORT");
const QString kDisplayFormat = QStringLiteral("0.000");

// Starts at a formatted zero, so a display that never received a batch counts as 0 in the
// subtraction.
QLabel* Display(QWidget* parent, const char* name)
{
    auto* display = new QLabel(FormatFloat(kDisplayFormat, 0), parent);
    display->setObjectName(QString::fromLatin1(name));
    display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    display->setFrameShape(QFrame::Panel);
    display->setFrameShadow(QFrame::Sunken);
    display->setMinimumWidth(150);
    QFont font(QStringLiteral("Monospace"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(20);
    font.setBold(true);
    display->setFont(font);
    display->setStyleSheet(QStringLiteral("QLabel { background: black; color: #30ff30; padding: 2px 6px; }"));
    return display;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    // Keeps Enter from pressing this button, which QDialog would otherwise allow for any push
    // button.
    button->setAutoDefault(false);
    return button;
}

// The label is the only store of the reading, so the result carries the precision of
// kDisplayFormat and not that of the batch. Text that does not parse counts as 0.
double DisplayValue(const QLabel* display)
{
    return StrToFloatDef(display->text(), 0, QLatin1Char(','));
}

// Null when the form has no options, so callers test it; the port name is then neither loaded nor
// saved.
TBaseReaderWriter* Store(const TminiForm& form)
{
    TAppOptions* options = form.Options();
    return options ? options->ReaderWriter() : nullptr;
}

template <typename T>
QComboBox* Choices(QWidget* parent, const char* name, const QList<std::pair<QString, T>>& items, T current)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    for (const auto& [text, value] : items)
        combo->addItem(text, QVariant::fromValue(int(value)));
    // findData gives -1 for a value that is not in the list; the first entry is then selected, so
    // that Choice has data to read.
    combo->setCurrentIndex(qMax(0, combo->findData(int(current))));
    return combo;
}

template <typename T>
T Choice(const QComboBox* combo)
{
    return T(combo->currentData().toInt());
}

}  // namespace

TteraziAgirlikFrm::TteraziAgirlikFrm(QWidget* parent)
    : TminiDialog(parent),
      cp(new TTeraziPort(this)),
      dara(Display(ClientArea(), "dara")),
      agirlik(Display(ClientArea(), "agirlik")),
      cxButton1(Button(ClientArea(), "cxButton1", QStringLiteral("Dara Al"))),
      cxButton2(Button(ClientArea(), "cxButton2", QStringLiteral("Tartım Al"))),
      cxButton3(Button(ClientArea(), "cxButton3", QStringLiteral("Ayarlar")))
{
    setObjectName(QStringLiteral("teraziAgirlikFrm"));
    setWindowTitle(QStringLiteral("Teraziden Ağırlık Oku"));
    myPanel->SetHeader(QStringLiteral("Ağırlık Oku"));
    myPanel->SetRemark(QStringLiteral("Teraziden Ürün Miktarı Oku"));
    SetHeaderImageIndex(34);
    auto* layout = new QGridLayout(ClientArea());
    layout->setContentsMargins(0, 4, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Dara"), ClientArea()), 0, 0);
    layout->addWidget(dara, 0, 1);
    layout->addWidget(cxButton1, 0, 2);
    layout->addWidget(new QLabel(QStringLiteral("Ağırlık"), ClientArea()), 1, 0);
    layout->addWidget(agirlik, 1, 1);
    layout->addWidget(cxButton2, 1, 2);
    layout->addWidget(cxButton3, 2, 2);
    layout->setRowStretch(3, 1);
    // Only the port name is stored. The other line settings start from the defaults of
    // TTeraziAyarlari each time the dialog is created.
    if (TBaseReaderWriter* store = Store(*this))
        cp->ayarlar.port = store->ReadString(kSection, kPortKey, cp->ayarlar.port);
    connect(cxButton1, &QPushButton::clicked, this, &TteraziAgirlikFrm::cxButton1Click);
    connect(cxButton2, &QPushButton::clicked, this, &TteraziAgirlikFrm::cxButton2Click);
    connect(cxButton3, &QPushButton::clicked, this, &TteraziAgirlikFrm::cxButton3Click);
    connect(cp, &TTeraziPort::BatchReceived, this, &TteraziAgirlikFrm::cpRxChar);
    resize(420, 250);
}

// Can be called on every button press, as Open leaves an open port alone and reports success.
// After a failure the dialog stays up, so the user can change the settings and try again.
void TteraziAgirlikFrm::OpenPort()
{
    QString error;
    if (!cp->Open(&error))
        ShowErrorBox(QStringLiteral("Teraziye Bağlanılamadı"), error);
}

void TteraziAgirlikFrm::cxButton1Click()
{
    // The button reads nothing itself: it only directs the batches that follow. Each later weight
    // overwrites the tare display until the other button clears the flag.
    FDara = true;
    OpenPort();
}

void TteraziAgirlikFrm::cxButton2Click()
{
    FDara = false;
    OpenPort();
}

void TteraziAgirlikFrm::cxButton3Click()
{
    TteraziAyarFrm ayar(cp->ayarlar, this);
    if (Presenter().RunDialog(ayar) != QDialog::Accepted)
        return;
    // The state is noted before closing because Open ignores new settings on an open port. A port
    // that was closed stays closed until the next tare or weigh press.
    const bool wasOpen = cp->IsOpen();
    cp->Close();
    cp->ayarlar = ayar.Ayarlar();
    if (wasOpen)
        OpenPort();
}

void TteraziAgirlikFrm::cpRxChar(const QByteArray& batch)
{
    const TTeraziOkuma okuma = ParseTeraziBatch(batch);
    if (okuma.kind == TTeraziOkuma::Ignored)
        return;
    if (okuma.kind == TTeraziOkuma::Invalid) {
        // Quotes the raw batch rather than the filtered text, so the user sees what the scale
        // really sent. The displays keep their last values.
        ShowErrorBox(QStringLiteral("Terazi Okuma Hatası"),
                     QStringLiteral("Teraziden gelen değer sayıya çevrilemedi: \"") +
                         QString::fromLatin1(batch).simplified() + u'"');
        return;
    }
    (FDara ? dara : agirlik)->setText(FormatFloat(kDisplayFormat, okuma.value));
}

void TteraziAgirlikFrm::cmdOKExecute()
{
    // Net weight: 1.250 on the scale with a tare of 0.200 gives 1.050. It is set before the base
    // handler runs, so it is ready when the dialog ends.
    FAgirlik = DisplayValue(agirlik) - DisplayValue(dara);
    TminiDialog::cmdOKExecute();
}

void TteraziAgirlikFrm::done(int result)
{
    // QDialog's accept and reject both pass through done, so the port name is saved after a cancel
    // too. The flag makes saving and closing happen once even if done is called again.
    if (!m_portSaved) {
        m_portSaved = true;
        if (TBaseReaderWriter* store = Store(*this))
            store->WriteString(kSection, kPortKey, cp->ayarlar.port);
        cp->Close();
    }
    TminiDialog::done(result);
}

TteraziAyarFrm::TteraziAyarFrm(const TTeraziAyarlari& ayarlar, QWidget* parent) : TminiDialog(parent)
{
    setObjectName(QStringLiteral("teraziAyarFrm"));
    setWindowTitle(QStringLiteral("Terazi Ayarları"));
    myPanel->SetHeader(QStringLiteral("Terazi Ayarları"));
    myPanel->SetRemark(QStringLiteral("Terazinin Bağlı Olduğu Port ve Hat Ayarları"));
    SetHeaderImageIndex(34);
    portCombo = new QComboBox(ClientArea());
    portCombo->setObjectName(QStringLiteral("portCombo"));
    // Editable because the stored name may not be among the ports found, such as "COM3" on a
    // system that lists ttyS2. setCurrentText below then puts it in the edit field.
    portCombo->setEditable(true);
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        portCombo->addItem(info.portName());
    portCombo->setCurrentText(ayarlar.port);
    using P = QSerialPort;
    hizCombo = Choices<qint32>(ClientArea(), "hizCombo",
                               {{QStringLiteral("1200"), P::Baud1200}, {QStringLiteral("2400"), P::Baud2400},
                                {QStringLiteral("4800"), P::Baud4800}, {QStringLiteral("9600"), P::Baud9600},
                                {QStringLiteral("19200"), P::Baud19200}, {QStringLiteral("38400"), P::Baud38400},
                                {QStringLiteral("57600"), P::Baud57600}, {QStringLiteral("115200"), P::Baud115200}},
                               ayarlar.baudRate);
    veriBitiCombo = Choices<P::DataBits>(ClientArea(), "veriBitiCombo",
                                         {{QStringLiteral("5"), P::Data5}, {QStringLiteral("6"), P::Data6},
                                          {QStringLiteral("7"), P::Data7}, {QStringLiteral("8"), P::Data8}},
                                         ayarlar.dataBits);
    pariteCombo = Choices<P::Parity>(ClientArea(), "pariteCombo",
                                     {{QStringLiteral("Yok"), P::NoParity}, {QStringLiteral("Çift"), P::EvenParity},
                                      {QStringLiteral("Tek"), P::OddParity}, {QStringLiteral("Boşluk"), P::SpaceParity},
                                      {QStringLiteral("İşaret"), P::MarkParity}},
                                     ayarlar.parity);
    durBitiCombo = Choices<P::StopBits>(ClientArea(), "durBitiCombo",
                                        {{QStringLiteral("1"), P::OneStop}, {QStringLiteral("1,5"), P::OneAndHalfStop},
                                         {QStringLiteral("2"), P::TwoStop}},
                                        ayarlar.stopBits);
    akisCombo = Choices<P::FlowControl>(ClientArea(), "akisCombo",
                                        {{QStringLiteral("Yok"), P::NoFlowControl},
                                         {QStringLiteral("Donanım (RTS/CTS)"), P::HardwareControl},
                                         {QStringLiteral("Yazılım (XON/XOFF)"), P::SoftwareControl}},
                                        ayarlar.flowControl);
    auto* form = new QFormLayout(ClientArea());
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(QStringLiteral("Port"), portCombo);
    form->addRow(QStringLiteral("Hız"), hizCombo);
    form->addRow(QStringLiteral("Veri Biti"), veriBitiCombo);
    form->addRow(QStringLiteral("Parite"), pariteCombo);
    form->addRow(QStringLiteral("Dur Biti"), durBitiCombo);
    form->addRow(QStringLiteral("Akış Kontrolü"), akisCombo);
    resize(380, 330);
}

// Each Choice type must match the one its combo was filled with, since the values travel as plain
// ints and are cast back.
TTeraziAyarlari TteraziAyarFrm::Ayarlar() const
{
    TTeraziAyarlari ayarlar;
    ayarlar.port = portCombo->currentText().trimmed();
    ayarlar.baudRate = Choice<qint32>(hizCombo);
    ayarlar.dataBits = Choice<QSerialPort::DataBits>(veriBitiCombo);
    ayarlar.parity = Choice<QSerialPort::Parity>(pariteCombo);
    ayarlar.stopBits = Choice<QSerialPort::StopBits>(durBitiCombo);
    ayarlar.flowControl = Choice<QSerialPort::FlowControl>(akisCombo);
    return ayarlar;
}

// On cancel the caller's weight is overwritten with -1, so the return value has to be checked
// before the weight is used.
bool ReadTeraziAgirlik(double& weight)
{
    TteraziAgirlikFrm dialog(MainForm());
    if (Presenter().RunDialog(dialog) == QDialog::Accepted) {
        weight = dialog.FAgirlik;
        return true;
    }
    weight = -1;
    return false;
}

}  // namespace zd
