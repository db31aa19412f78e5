/*
 * Runs the common part of a finance voucher window: cash desk row, lines grid, notice panel,
 * portfolio work tables and the upkeep of amounts and due days. The constructor builds the widgets
 * and hooks the data sets; the first show opens the cash desks and binds the line change handler.
 * From then on a changed line field passes through the kind's own hook, the editing rules and the
 * amount calculation, and a posted line goes on to its portfolio row. A changed header date renews
 * the account rate first and then the amounts and averages that depend on it. FCariDovizKuru,
 * FFinansType and FLineCount are shared by these steps.
 */
#include "finance/vouchers/finansbase.h"

#include "documents/hareketsql.h"
#include "finance/vouchers/finanskinds.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/operations/pickers.h"
#include "framework/operations/readers.h"
#include "platform/db/query.h"
#include "platform/text/clock.h"
#include "platform/text/turkish.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/verticalgrid.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace zd {

namespace {

constexpr int kNoticeImage = 41;

// The portfolio work tables and the stored tables whose columns they copy.
const struct {
    const char* name;
    const char* source;
} kPortfolioTables[] = {{"CEKLER", "TBLCEKGIRIS"}, {"SENETLER", "TBLSENETGIRIS"}, {"VISALAR", "TBLVISAGIRIS"}};

// The lines grid's columns in order: field, caption, editor, typed into.
const struct {
    const char* field;
    const char* caption;
    GridCellEditor editor;
    bool editable;
    int width;
} kLineColumns[] = {
    {"IZAHAT", "İzahat", GridCellEditor::Default, false, 90},
    {"PORTFOYNO", "Portföy No", GridCellEditor::Default, false, 90},
    {"ACIKLAMA", "Açıklama", GridCellEditor::Text, true, 160},
    {"VADE", "Vade", GridCellEditor::Date, true, 84},
    {"TUTAR", "Tutarı", GridCellEditor::Calc, true, 90},
    {"PARABIRIMI", "Para Birimi", GridCellEditor::Button, true, 70},
    {"KUR", "Kur", GridCellEditor::Calc, true, 70},
    {"GUN", "Gün", GridCellEditor::Default, false, 50},
    {"TLTUTARI", "TL Tutarı", GridCellEditor::Default, false, 90},
    {"CARIDOVIZTUTARI", "Cari Döviz Tutarı", GridCellEditor::Default, false, 110},
    {"EDITSTATUS", "EDITSTATUS", GridCellEditor::Default, false, 40},
    {"BELGEDOVIZTUTARI", "Belge Döviz Tutarı", GridCellEditor::Default, false, 110},
    {"SIRANO", "Sıra No", GridCellEditor::Default, false, 60},
};

// These fields exist only if AddBaslikFields puts them into the header's work table, so a new row
// here needs its field there.
const struct {
    const char* field;
    const char* caption;
} kTotalRows[] = {
    {"NAKITTOPLAMI", "Nakit Toplamı"}, {"VISATOPLAMI", "VİSA Toplamı"}, {"CEKTOPLAMI", "Çek Toplamı"},
    {"SENETTOPLAMI", "Senet Toplamı"}, {"ORTALAMAGUN", "Ortalama Gün"}, {"ORTALAMAVADE", "Ortalama Vade"},
};

}  // namespace

TfinansBaseForm::TfinansBaseForm(QWidget* parent)
    : ThareketForm(parent),
      kasaQ(new TQuery(nullptr, this)),
      kasaRow(nullptr),
      GridDBView(belgeGrid),
      statusPanel(new QWidget(this)),
      statusLabel(new QLabel(QStringLiteral("Belge işlem görmüş. Değişiklik yapılamaz."), statusPanel)),
      wImage(new QLabel(statusPanel)),
      cmdIncele(new QAction(QStringLiteral("Belge Detayları"), this))
{
    setWindowTitle(QStringLiteral("Finansman Hareketleri"));
    kasaQ->setObjectName(QStringLiteral("kasaQ"));
    BuildFinanceWindow();
    // The handlers set here call the base form's version first and then add their own work. The
    // line change handler is not among them; BindLineHandlers attaches it at the first show.
    baslikQ->AfterOpen = [this](TDataSet& d) { baslikQAfterOpen(d); };
    baslikQ->OnDataChange = [this](TDataSet& d, TField* f) { baslikDSDataChange(d, f); };
    detayQ->AfterOpen = [this](TDataSet& d) { detayQAfterOpen(d); };
    detayQ->AfterPost = [this](TDataSet& d) { detayQAfterPost(d); };
}

TfinansBaseForm::~TfinansBaseForm()
{
    kasaQ->Close();
    TfinansBaseForm::DropTempTables();
}

// Lays out the controls without reading data. The cash desk lookup is bound to kasaQ here but has
// no rows until FormShow opens it.
void TfinansBaseForm::BuildFinanceWindow()
{
    kasaRow = mainGrid->AddRow(QStringLiteral("kasaRow"), QStringLiteral("Kasa"));
    kasaRow->SetFieldName(QStringLiteral("KASA"));
    kasaRow->SetLookup(kasaQ, QStringLiteral("ID"), QStringLiteral("KASAADI"));
    for (const auto& row : kTotalRows) {
        const QString field = QLatin1String(row.field);
        // The average due date needs a date editor and the average days a text one, since that
        // field holds words such as "1 gün"; the sums are floats.
        TcxEditorRow* added = detayGrid->AddRow(QStringLiteral("row") + field, QString::fromUtf8(row.caption),
                                               field == QLatin1String("ORTALAMAVADE") ? TcxEditorRow::Date
                                               : field == QLatin1String("ORTALAMAGUN") ? TcxEditorRow::Text
                                                                                        : TcxEditorRow::Float);
        added->SetFieldName(field);
        added->SetReadOnly(true);
    }
    detayGrid->setFixedHeight(150);
    for (const auto& def : kLineColumns) {
        // Captions hold Turkish letters and are decoded as UTF-8, while field names are plain
        // Latin text.
        GridColumn& column = GridDBView->AddColumn(QLatin1String(def.field), QString::fromUtf8(def.caption), def.width);
        column.editor = def.editor;
        column.readOnly = !def.editable;
        // EDITSTATUS stays a grid column but is not shown.
        column.visible = QLatin1String(def.field) != QLatin1String("EDITSTATUS");
    }
    GridDBView->CellKeyDown = [this](int column, int key, const QString& text) {
        return GridDBViewEditKeyDown(column, key, text);
    };

    statusPanel->setObjectName(QStringLiteral("statusPanel"));
    statusLabel->setObjectName(QStringLiteral("statusLabel"));
    wImage->setObjectName(QStringLiteral("wImage"));
    QPixmap notice;
    ZDLoadLargeBitmap(kNoticeImage, notice);
    wImage->setPixmap(notice);
    QFont bold = statusLabel->font();
    bold.setBold(true);
    statusLabel->setFont(bold);
    // The selector goes by the object name given above; renaming the panel would lose its colour.
    statusPanel->setStyleSheet(QStringLiteral("#statusPanel{background:#fff4ce;}"));
    statusPanel->setAutoFillBackground(true);
    auto* panelLayout = new QHBoxLayout(statusPanel);
    panelLayout->setContentsMargins(6, 3, 6, 3);
    panelLayout->addWidget(wImage);
    panelLayout->addWidget(statusLabel, 1);
    // Hidden until ApplyLineRules finds a line whose rules ask for the notice.
    statusPanel->hide();
    // Under the lines, above the totals.
    for (QVBoxLayout* column : layout()->findChildren<QVBoxLayout*>())
        if (const int at = column->indexOf(detayGrid); at >= 0)
            column->insertWidget(at, statusPanel);

    cmdIncele->setObjectName(QStringLiteral("cmdIncele"));
    cmdIncele->setEnabled(false);
    addAction(cmdIncele);
    // Placed just before the save command.
    HareketToolbar->insertAction(cmdSave, cmdIncele);
    connect(cmdIncele, &QAction::triggered, this, &TfinansBaseForm::cmdInceleExecute);
}

// --- work tables -----------------------------------------------------------------------------

void TfinansBaseForm::AddBaslikFields()
{
    ThareketForm::AddBaslikFields();
    TBaseFieldList& fields = Table()->FieldList();
    for (const char* name : {"NAKITTOPLAMI", "VISATOPLAMI", "CEKTOPLAMI", "SENETTOPLAMI"})
        fields.AddField(QLatin1String(name), ftFloat, fkData, 0, 4, QStringLiteral("0"), false, false);
    // The two averages start out in agreement: one day, and tomorrow at midnight as the due date.
    // A voucher begun on the 10th shows "1 gün" and the 11th.
    fields.AddField(QStringLiteral("ORTALAMAGUN"), ftString, fkData, 32, 0, QStringLiteral("1 gün"), false, false);
    const QDateTime tomorrow(Clock::Today().addDays(1), QTime(0, 0));
    fields.AddField(QStringLiteral("ORTALAMAVADE"), ftDateTime, fkData, 0, 0, Table()->DateToStr(tomorrow, false), false,
                    false);
}

void TfinansBaseForm::AddDetayFields()
{
    TBaseFieldList& fields = Table()->FieldList();
    // GUN is derived from the header's TARIH and the line's VADE, so it must be rewritten whenever
    // either changes; CalculateCurrencyAmounts does so for the whole set and UpdateLineAmounts for
    // one line.
    fields.AddField(QStringLiteral("GUN"), ftInteger, fkData, 0, 0, QString(), false, false);
    fields.AddField(QStringLiteral("IZAHAT"), ftString, fkData, 20, 0, QString(), false, false);
}

// Gives each portfolio table a work copy with the columns of its stored table plus the window's
// own. The added fields must be in the list before CreateTempTable builds the table from it.
void TfinansBaseForm::CreateExtraTables()
{
    for (const auto& table : kPortfolioTables) {
        const QString name = QLatin1String(table.name);
        DefineTempTableFrom(name, QStringLiteral("Select * from ") + QLatin1String(table.source), tempQ);
        TBaseFieldList& fields = Table()->FieldList();
        fields.AddField(QStringLiteral("EDITSTATUS"), ftInteger, fkData, 0, 0, QStringLiteral("0"), true, true);
        fields.AddField(QStringLiteral("SAHSI"), ftInteger, fkData, 0, 0, QStringLiteral("0"), true, true);
        // The work table numbers its own rows, so ID becomes an automatic number whatever the
        // source column was.
        if (PBaseField id = fields.FieldByName(QStringLiteral("ID")))
            id->fType = ftAutoInc;
        fields.AddField(QStringLiteral("EVRAKID"), ftInteger, fkData, 0, 0, QStringLiteral("-1"), true, true);
        CreateTempTable();
        // Noted once the table has been created, so that DropTempTables knows what to remove.
        FExtraTables << name;
    }
    GetDataMod()->closeQ(nullptr);
    // The last portfolio number is read once the work tables exist; an empty answer counts as 0.
    FLastPortfoyNo = GetDataMod()->GetDBValue(LastPortfoyNoSQL(*Table(), FDetayTableName), tempQ).toInt();
}

void TfinansBaseForm::DropTempTables()
{
    ThareketForm::DropTempTables();
    // Without a data module the tables cannot be dropped, and the list of names is kept.
    if (!GetDataMod())
        return;
    // The list is emptied before the drops begin, so a second call, as from the destructor, drops
    // none of them twice.
    for (const QString& name : std::exchange(FExtraTables, {}))
        DropTempTable(name);
}

// --- document --------------------------------------------------------------------------------

void TfinansBaseForm::NewDocument()
{
    ThareketForm::NewDocument();
    // An update adds no row, so it has to follow the base step to find the new header.
    ExecSQL(QStringLiteral("UPDATE ") + BaslikTableName() + QStringLiteral(" SET KASA = 1"));
}

// Completes the base opening with the account, the next line number, a missing account rate and
// the rate formats. The account is looked up from the header only when none is set yet.
void TfinansBaseForm::OpenDocument()
{
    ThareketForm::OpenDocument();
    if (FCariKart.KartNo <= 0 && baslikQ->Active() && !baslikQ->IsEmpty()) {
        // A header without a known account keeps the one the launcher gave.
        TSelectCari cari;
        ReadCari(Baslik(QStringLiteral("CARIID")).AsInteger(), QStringLiteral("KARTNO"), cari);
        // An account that cannot be read leaves FCariKart as it was.
        if (cari.KartNo != 0)
            FCariKart = cari;
    }
    // SIRANO keys the portfolio rows, so it never repeats a stored line's number.
    const int highest =
        GetDataMod()->GetDBValue(QStringLiteral("Select MAX(SIRANO) From ") + DetayTableName(), tempQ).toInt();
    // The larger of count and highest number decides: lines numbered 1, 2 and 7 give max(3, 7) + 1
    // = 8, where the count alone would give 4 and run into 7 later. A document without lines
    // starts at 1.
    FLineCount = std::max(detayQ->RecordCount(), highest) + 1;
    // A stored voucher whose account total is 0 tells no account rate: today's is taken.
    if (FBelgeID != -1 && baslikQ->Active() && !baslikQ->IsEmpty() && Baslik(QStringLiteral("CARIDOVIZKURU")).IsNull()) {
        // The rate comes first because the account amounts are divided by it; the averages come
        // last.
        UpdateCariDovizKuru();
        CalculateCurrencyAmounts();
        CalculateAverageDue();
    }
    const QString rateFormat = DecimalsFormat(FKurHane);
    // The open handlers give the float fields the decimals of amounts, so the rate's own number of
    // decimals has to be set after them.
    Baslik(QStringLiteral("KUR")).SetDisplayFormat(rateFormat);
    if (TField* kur = detayQ->FindField(QStringLiteral("KUR")))
        kur->SetDisplayFormat(rateFormat);
}

void TfinansBaseForm::AddLine()
{
    // The line adders keep the post reaction, so every added line reaches its portfolio row.
    detayQ->AfterPost = [this](TDataSet& d) { detayQAfterPost(d); };
    // When no line was added the commands and the focus stay as they are.
    if (!AddFinansLine())
        return;
    cmdIncele->setEnabled(true);
    EnableWhenVisible(cmdSave);
    EnableWhenVisible(cmdIptal);
    GridDBView->setFocus();
}

// Lets the base form recalculate, then rewrites GUN in each held line and sums the kinds. It walks
// the data set itself, so the current row and the handlers are put back afterwards.
void TfinansBaseForm::CalculateCurrencyAmounts()
{
    ThareketForm::CalculateCurrencyAmounts();
    if (!detayQ->Active() || detayQ->IsEmpty() || !baslikQ->Active())
        return;
    const QDateTime tarih = Baslik(QStringLiteral("TARIH")).AsDateTime();
    // Written into the held rows only: no post, no scroll or data-change reaction.
    const auto afterScroll = std::exchange(detayQ->AfterScroll, nullptr);
    const auto dataChange = std::exchange(detayQ->OnDataChange, nullptr);
    {
        // Bound controls are held for the length of the walk, so the grid does not follow the
        // cursor from row to row.
        ControlsGuard guard(*detayQ);
        const int recNo = detayQ->RecNo();
        // The field objects belong to the data set and show the current row, so fetching them once
        // serves the whole loop.
        TField& vade = Line(QStringLiteral("VADE"));
        TField& gun = Line(QStringLiteral("GUN"));
        for (int row = 1; row <= detayQ->RecordCount(); ++row) {
            // Record numbers run from 1 up to and including RecordCount.
            detayQ->SetRecNo(row);
            gun.WriteBuffer(WholeDays(tarih, vade.AsDateTime(), true));
        }
        // Goes back to the user's row while the handlers are still off; after restoring them this
        // move would count as a scroll.
        detayQ->SetRecNo(recNo);
    }
    detayQ->AfterScroll = afterScroll;
    detayQ->OnDataChange = dataChange;
    CalculateKindTotals();
}

int TfinansBaseForm::GetIslemTipi()
{
    return FinansTypeIslemNo(FFinansType);
}

// --- show and data events --------------------------------------------------------------------

void TfinansBaseForm::FormShow()
{
    ThareketForm::FormShow();
    // The part below runs once. If the header is not open yet the flag stays unset, so a later
    // show can still do it.
    if (FFinanceOpen || !GetDataMod() || !baslikQ->Active())
        return;
    FFinanceOpen = true;
    const int pb = GridDBView->ColumnIndex(QStringLiteral("PARABIRIMI"));
    SetGridButtonColumn(GridDBView->View().columns[pb], [this](int) { pbKolPropertiesButtonClick(); }, false);
    SetConnection(kasaQ);
    OpenSQL(QStringLiteral("Select ID, KASAADI, ACIKLAMA From TBLKASALAR WHERE DELETED = 0"), kasaQ);
    // The cash desk names arrived after the row was built, so the rows are told to read them
    // again.
    mainGrid->RowsChanged();
    BindLineHandlers();
    // The handler was bound after the lines were opened, so it is called once by hand; with no
    // field it sets the rules and calculates no amounts.
    detayDSDataChange(*detayQ, nullptr);
}

void TfinansBaseForm::BindLineHandlers()
{
    detayQ->OnDataChange = [this](TDataSet& d, TField* f) { detayDSDataChange(d, f); };
    // Attached again before each opening, so reopened lines react even if the handler had been
    // taken off in between.
    detayQ->BeforeOpen = [this](TDataSet& d) {
        d.OnDataChange = [this](TDataSet& s, TField* f) { detayDSDataChange(s, f); };
    };
}

TField& TfinansBaseForm::Line(const QString& name) const
{
    return detayQ->FieldByName(name);
}

void TfinansBaseForm::baslikDSDataChange(TDataSet& sender, TField* field)
{
    ThareketForm::baslikDSDataChange(sender, field);
    // A null field means no single value changed. Only a new date leads to recalculation here,
    // since the account rate and the days of all lines hang on it.
    if (field && field->FieldName().compare(QLatin1String("TARIH"), Qt::CaseInsensitive) == 0) {
        UpdateCariDovizKuru();
        CalculateCurrencyAmounts();
        CalculateAverageDue();
    }
}

void TfinansBaseForm::baslikQAfterOpen(TDataSet& dataSet)
{
    ThareketForm::baslikQAfterOpen(dataSet);
    GetDataMod()->AssignFloatFieldFormat(&dataSet, DecimalsFormat(FPBHane));
}

void TfinansBaseForm::detayQAfterOpen(TDataSet& dataSet)
{
    ThareketForm::detayQAfterOpen(dataSet);
    // Formats all float fields first and KUR after them; the other way round the rate would end up
    // with the decimals of amounts.
    GetDataMod()->AssignFloatFieldFormat(&dataSet, DecimalsFormat(FPBHane));
    if (TField* kur = dataSet.FindField(QStringLiteral("KUR")))
        kur->SetDisplayFormat(DecimalsFormat(FKurHane));
    detayDSDataChange(dataSet, nullptr);
    CalculateCurrencyAmounts();
    CalculateAverageDue();
}

void TfinansBaseForm::detayQAfterPost(TDataSet& dataSet)
{
    ThareketForm::detayQAfterPost(dataSet);
    // Runs after the post, when the line's values are final, and carries them to its portfolio
    // row.
    UpdateLineDocument();
}

// The one path for line changes. The kind's hook goes first, so the rules see what it wrote;
// amounts follow only for a named field, since moving to another row changes no value.
void TfinansBaseForm::detayDSDataChange(TDataSet& sender, TField* field)
{
    DoDetayDataChange(sender, field);
    ApplyLineRules();
    if (field)
        UpdateLineAmounts(*field);
    RestoreSeparators();
}

void TfinansBaseForm::ApplyLineRules()
{
    const bool rows = detayQ->Active() && !detayQ->IsEmpty();
    if (cmdSave->isVisible())
        cmdSave->setEnabled(rows);
    EnableWhenVisible(cmdIptal, rows);
    // Without a line the rules are asked with zeros, because there is no row to read the fields
    // from.
    const TFinansLineRules rules =
        FinansLineRules(FFinansType, rows, rows ? Line(QStringLiteral("ISLEM")).AsInteger() : 0,
                        rows ? Line(QStringLiteral("STATUS")).AsInteger() : 0,
                        rows ? Line(QStringLiteral("DOVIZID")).AsInteger() : 0);
    cmdIncele->setEnabled(rules.detailEnabled);
    // A read-only document keeps its hidden commands off.
    cmdSatirSil->setEnabled(cmdSatirSil->isVisible() && rules.deleteEnabled);
    statusPanel->setVisible(rules.panelVisible);
    // An empty notice leaves the former text on the label; whether it is seen depends on
    // panelVisible alone.
    if (!rules.notice.isEmpty())
        statusLabel->setText(rules.notice);
    GridDBView->SetColumnEditing(QStringLiteral("VADE"), rules.vadeEditable, rules.vadeFocusable);
    GridDBView->SetColumnEditing(QStringLiteral("PARABIRIMI"), rules.pbEditable, rules.pbFocusable);
    GridDBView->SetColumnEditing(QStringLiteral("TUTAR"), rules.tutarEditable, rules.tutarFocusable);
    // The rate has no separate focus rule: where it cannot be edited it cannot be entered either.
    GridDBView->SetColumnEditing(QStringLiteral("KUR"), rules.kurEditable, rules.kurEditable);
}

double TfinansBaseForm::HeaderRate() const
{
    const double kur = Baslik(QStringLiteral("KUR")).AsFloat();
    // A missing, zero or negative rate counts as 1, which keeps the division in SetLineAmounts
    // defined.
    return kur <= 0 ? 1 : kur;
}

// Everything goes through the local value. 100 at rate 30 is 3000 local; with an account rate of
// 40 the account amount is 75, and with a header rate of 25 the document amount is 120.
// FCariDovizKuru has to be set before.
void TfinansBaseForm::SetLineAmounts()
{
    const double tl = Line(QStringLiteral("TUTAR")).AsFloat() * Line(QStringLiteral("KUR")).AsFloat();
    Line(QStringLiteral("TLTUTARI")).SetValue(tl);
    Line(QStringLiteral("CARIDOVIZTUTARI")).SetValue(tl / FCariDovizKuru);
    Line(QStringLiteral("BELGEDOVIZTUTARI")).SetValue(tl / HeaderRate());
}

// Reacts to TUTAR, KUR and VADE only. The fields it writes are not among these, so a change event
// raised by its own writing ends here instead of going round.
void TfinansBaseForm::UpdateLineAmounts(TField& field)
{
    const QString name = field.FieldName();
    if (name == QLatin1String("TUTAR") || name == QLatin1String("KUR")) {
        SetLineAmounts();
        CalculateAverageDue();
        CalculateKindTotals();
    } else if (name == QLatin1String("VADE")) {
        // A new due date moves the days and the average but no amount, so the kind totals are left
        // alone.
        Line(QStringLiteral("GUN")).SetValue(
            WholeDays(Baslik(QStringLiteral("TARIH")).AsDateTime(), Line(QStringLiteral("VADE")).AsDateTime(), true));
        CalculateAverageDue();
    }
}

// --- line currency ---------------------------------------------------------------------------

void TfinansBaseForm::SetLineCurrency(const TSelectID& doviz)
{
    GetDataMod()->EditDataset(detayQ);
    Line(QStringLiteral("DOVIZID")).SetValue(doviz.ID);
    Line(QStringLiteral("PARABIRIMI")).SetValue(doviz.InternalData);
    TKurBilgisi kur;
    // The date has to be in place before GetKur, which looks up the rate for it.
    kur.Tarih = Baslik(QStringLiteral("TARIH")).AsDateTime();
    GetKur(doviz.ID, kur);
    // Written last: the change of KUR makes the handler recalculate the amounts, by then with the
    // new currency in the row.
    Line(QStringLiteral("KUR")).SetValue(GetCariKuru(kur));
}

void TfinansBaseForm::pbKolPropertiesButtonClick()
{
    if (!detayQ->Active() || detayQ->IsEmpty())
        return;
    TSelectID doviz;
    // A cancelled choice leaves the line and the commands untouched.
    if (!SelectDoviz(doviz, true))
        return;
    SetLineCurrency(doviz);
    RefreshCurrencyEditor();
    EnableWhenVisible(cmdSave);
    cmdIncele->setEnabled(true);
    EnableWhenVisible(cmdIptal);
}

// The typed counterpart of the button: the text goes to the currency picker, and false means that
// the line kept its currency.
bool TfinansBaseForm::SelectLineCurrency(const QString& typed)
{
    if (!detayQ->Active() || detayQ->IsEmpty())
        return false;
    TSelectID doviz;
    if (!SelectDoviz(doviz, false, typed))
        return false;
    SetLineCurrency(doviz);
    return true;
}

// Handles Enter in the currency cell. True comes back only when no currency was chosen; other
// keys, other columns, unchanged text and a successful choice give false.
bool TfinansBaseForm::GridDBViewEditKeyDown(int column, int key, const QString& text)
{
    // A column number out of range yields an empty column here, whose field name does not match.
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) ||
        GridDBView->View().columns.value(column).fieldName != QLatin1String("PARABIRIMI"))
        return false;
    // Text equal to the stored currency needs no lookup and keeps the line's rate, which may have
    // been typed by hand. Empty text does go on to the picker.
    if (!text.isEmpty() && TurkishSameText(text, Line(QStringLiteral("PARABIRIMI")).AsString()))
        return false;
    if (!SelectLineCurrency(text))
        return true;
    RefreshCurrencyEditor();
    return false;
}

// An open cell editor holds its own copy of the text and would go on showing the old currency. If
// the current cell has no line edit, nothing happens.
void TfinansBaseForm::RefreshCurrencyEditor()
{
    const QModelIndex current = GridDBView->Site()->currentIndex();
    if (auto* editor = qobject_cast<QLineEdit*>(GridDBView->Site()->indexWidget(current)))
        editor->setText(Line(QStringLiteral("PARABIRIMI")).AsString());
}

}  // namespace zd
