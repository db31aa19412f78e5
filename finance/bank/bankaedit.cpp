#include "finance/bank/bankaedit.h"

#include "framework/data/basedatamod.h"
#include "framework/forms/listbaseform.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/messages/messages.h"
#include "framework/messages/presenter.h"
#include "framework/messages/zdcomp.h"
#include "framework/operations/pickers.h"
#include "masterdata/sqlbase/cardpages.h"
#include "masterdata/sqlbase/dbsqls.h"
#include "platform/db/query.h"
#include "platform/text/sqltext.h"

namespace zd {

namespace {

constexpr int kBankaModul = 3;

using Captioned = QList<std::pair<const char*, const char*>>;

}  // namespace

TBankaEditFrm::TBankaEditFrm(QWidget* parent)
    : TcardEditDialog(parent), dovizQ(new TQuery(nullptr, this))
{
    setObjectName(QStringLiteral("TBankaEditFrm"));
    setWindowTitle(QStringLiteral("Banka Kartı Detayları"));
    myPanel->SetHeader(QStringLiteral("Banka Kartı Detayları"));
    myPanel->SetRemark(QStringLiteral("Banka Kartı detaylarını giriniz"));
    SetLoadOldRecord(true);
    SetTableName(QStringLiteral("TBLBANKALAR"));
    SetModulID(kBankaModul);
    SetIndexField(QStringLiteral("KARTNO"));
    dovizQ->setObjectName(QStringLiteral("dovizQ"));

    BuildCard();
    resize(760, 600);
}

TBankaEditFrm::~TBankaEditFrm()
{
    dovizQ->Close();
}

void TBankaEditFrm::BuildHeader(QWidget* parent)
{
    auto* grid = new QGridLayout(parent);
    grid->setContentsMargins(0, 0, 0, 0);
    bankaKoduEdit = Bound<TcxDBTextEdit>(parent, mainQ, QStringLiteral("BANKAKODU"));
    kartNoEdit = Bound<TcxDBTextEdit>(parent, mainQ, QStringLiteral("KARTNO"));
    dovizCB = CreateBoundControl<TcxDBLookupComboBox>(parent, mainQ, QStringLiteral("dovizCB"), QStringLiteral("DOVIZID"));
    dovizCB->SetListSource(dovizQ, QStringLiteral("KARTNO"), QStringLiteral("SEMBOL"));
    auto* komisyon = Bound<TcxDBCalcEdit>(parent, mainQ, QStringLiteral("KOMISYON"));
    komisyon->SetDisplayFormat(QStringLiteral("#,#0.#0"));
    const CaptionedControls left = {
        {QStringLiteral("Banka Kodu"), bankaKoduEdit},
        {QStringLiteral("Banka Adı"), Bound<TcxDBTextEdit>(parent, mainQ, QStringLiteral("BANKAADI"))},
        {QStringLiteral("Şube"), Bound<TcxDBTextEdit>(parent, mainQ, QStringLiteral("SUBE"))},
        {QStringLiteral("Hesap No"), Bound<TcxDBTextEdit>(parent, mainQ, QStringLiteral("HESAPNO"))},
    };
    const CaptionedControls right = {
        {QStringLiteral("Kart Nosu"), kartNoEdit},
        {QStringLiteral("IBAN No"), Bound<TcxDBTextEdit>(parent, mainQ, QStringLiteral("IBANNO"))},
        {QStringLiteral("Para Birimi"), dovizCB},
        {QStringLiteral("Komisyon"), komisyon},
    };
    AddTwoColumnRows(grid, parent, left, right);
}

void TBankaEditFrm::BuildPages()
{
    QWidget* page = nullptr;
    QFormLayout* iletisim = FormPage(pages, QStringLiteral("İletişim"), &page);
    for (const auto& [caption, field] : Captioned{{"Müdür", "MUDUR"}, {"Müdür Cep Tel", "MUDURCEPTEL"},
                                                  {"Yetkili", "YETKILI"}, {"Yetkili 2", "YETKILI2"},
                                                  {"Telefon", "TELEFON"}, {"Fax", "FAX"}, {"Şehir", "SEHIR"}})
        iletisim->addRow(QString::fromUtf8(caption), Bound<TcxDBTextEdit>(page, mainQ, QLatin1String(field)));
    iletisim->addRow(QStringLiteral("Adres"), Bound<TcxDBMemo>(page, mainQ, QStringLiteral("ADRES")));

    QFormLayout* kodlar = FormPage(pages, QStringLiteral("Özel Kodlar"), &page);
    for (int i = 1; i <= 5; ++i)
        kodlar->addRow(QStringLiteral("Özel Kod %1").arg(i), Bound<TcxDBTextEdit>(page, mainQ, QStringLiteral("KOD%1").arg(i)));
    AddWarningsPage(pages, mainQ);
}

void TBankaEditFrm::FormShow()
{
    TbaseEditDialog::FormShow();
    pages->setCurrentIndex(0);
    kartNoEdit->SetReadOnly(true);
    bankaKoduEdit->setFocus();
}

void TBankaEditFrm::SetEditMode(bool editable)
{
    for (QObject* component : findChildren<QObject*>())
        SetDataControlReadOnly(component, !editable);
    kartNoEdit->SetReadOnly(true);  // the number comes from the numbering only
}

void TBankaEditFrm::LoadRecord()
{
    const bool adding = EditType() == edAdd;
    TbaseEditDialog::LoadRecord();
    if (!mainQ->Active() || EditType() == edUnknown)
        return;
    if (adding) {
        SetField(QStringLiteral("DOVIZID"), 0);
        SetField(QStringLiteral("DELETED"), 0);
        SetField(QStringLiteral("KOMISYON"), 0);
    }
    // The local currency comes first as KARTNO 0; the work copy's one row gives it one row.
    OpenQuerySQL(dovizQ, QStringLiteral("SELECT 0 AS ID, ") + QuotedStr(LocalCurrencySymbol()) +
                             QStringLiteral(" AS SEMBOL, 0 AS KARTNO From ") +
                             GetTempTableName(QStringLiteral("EditTempTable")) +
                             QStringLiteral(" UNION ALL Select ID, SEMBOL, KARTNO From TBLDOVIZLER Where DELETED = 0"));
    mainQ->FieldByName(QStringLiteral("KARTNO")).SetDisplayFormat(QStringLiteral("#,#0"));
    mainQ->FieldByName(QStringLiteral("KOMISYON")).SetDisplayFormat(QStringLiteral("#,#0.#0"));
}

bool TBankaEditFrm::CheckRecord()
{
    if (!mainQ->Active())
        return false;
    const QString code = mainQ->FieldByName(QStringLiteral("BANKAKODU")).AsString();
    QString error;
    if (BankaKoduMevcut(code, IndexValue().toString()))
        error = QStringLiteral("Banka Kodu mevcut.\r\n\r\nLütfen kontrol edin\r\n");
    else if (code.trimmed().isEmpty())
        error = QStringLiteral("Banka Kodu Boş Olamaz.\r\n\r\nLütfen kontrol edin\r\n");
    if (error.isEmpty())
        return true;
    ShowErrorBox(QStringLiteral("Hatalı Giriş"), error);
    bankaKoduEdit->setFocus();
    return false;
}

void TBankaEditFrm::SaveRecord()
{
    if (EditType() != edView)
        TbaseEditDialog::SaveRecord();
}

bool TBankaEditFrm::SelectOldRecord(QVariant& keyValue)
{
    TSelectBanka banka;
    if (!SelectBanka(QString(), banka, false))
        return false;
    keyValue = banka.KartNo;
    return true;
}

bool EditBankaKarti(int kartNo, TEditType editType)
{
    TBankaEditFrm editor(MainForm());
    editor.SetIndexField(QStringLiteral("KARTNO"));
    editor.SetIndexValue(kartNo);
    editor.SetEditType(editType);
    if (Presenter().RunDialog(editor) != QDialog::Accepted)
        return false;
    RefreshHostedList({QStringLiteral("zd::TBankalarFrm")}, editType);
    return true;
}

}  // namespace zd
