/*
 * Transfers amounts between one source account, kept in the header, and the target accounts on the
 * lines. Loading copies the stored voucher into working tables, the grid edits those, and each
 * change of account, rate or amount recalculates the header totals. A new voucher is written and
 * its balances are posted; a changed one first has its old balances reversed from the stored rows,
 * then is rewritten and posted again. That order matters, because the source's posting reads the
 * stored header.
 */
#include "finance/vouchers/carikartvirman.h"

#include "documents/dataseteditscope.h"
#include "finance/vouchers/carikartvirmansql.h"
#include "finance/vouchers/finansbase.h"
#include "finance/vouchers/finanssql.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/forms/editorparts.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/messages/presenter.h"
#include "framework/operations/pickers.h"
#include "framework/operations/readers.h"
#include "masterdata/currency/kurlar.h"
#include "masterdata/sqlbase/postings.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/gridlookupcolumn.h"
#include "platform/ui/verticalgrid.h"

#include <algorithm>
#include <memory>

namespace zd {

namespace {

const char kHeaderTable[] = "TBLCARIVIRMAN";

// Header and line columns that exist only while the window is open.
const char* const kHeaderDisplayColumns[] = {"ID",       "INDEXID",   "PARABIRIMI",  "PERSONELADI",  "BAKIYE",
                                             "FIRMAKODU", "FIRMAADI", "FIRMAUNVANI", "CARIDOVIZKURU"};
// WriteLines passes this list to LineEditStatements. PB and PBSTR have to be in it, because
// AddDetayFields adds them to the working table only; a further display field would need an entry
// too.
const QList<const char*> kLineDisplayColumns = {"ID",       "INDEXID",         "EDITSTATUS",      "PB", "PBSTR",
                                           "PARABIRIMI", "TLTUTARI", "CARIDOVIZTUTARI", "BELGEDOVIZTUTARI"};

}  // namespace

TcariKartVirmanFrm::TcariKartVirmanFrm(QWidget* parent) : ThareketForm(parent), cariQ(new TQuery(nullptr, this))
{
    setWindowTitle(QStringLiteral("Cari Karta Virman"));
    cariQ->setObjectName(QStringLiteral("cariQ"));
    FModulID = 80;
    FMainTableName = QLatin1String(kHeaderTable);
    FDetayTableName = QStringLiteral("TBLCARIVIRMANDETAY");
    BuildLinesGrid();
    // The row is looked up by name and may be missing, so it is tested before use.
    if (TcxEditorRow* row = mainGrid->RowByName(QStringLiteral("rowCARIDOVIZTUTARI")))
        row->SetVisible(false);
    // Lines are edited in belgeGrid instead, which BuildLinesGrid has just set up.
    detayGrid->setVisible(false);
}

TcariKartVirmanFrm::~TcariKartVirmanFrm()
{
    cariQ->Close();
}

void TcariKartVirmanFrm::BuildLinesGrid()
{
    // CARIID appears twice on purpose: both columns edit the same field, one showing the firm code
    // and the other the firm name, so choosing in either sets the account.
    const struct {
        const char* field;
        const char* caption;
        int width;
        int lookupField;  // the account list's field shown, -1 for none
        GridCellEditor editor;
    } columns[] = {
        {"CARIID", "Firma Kodu", 90, 0, GridCellEditor::Default},
        {"CARIID", "Firma Adı", 160, 1, GridCellEditor::Default},
        {"ACIKLAMA", "Açıklama", 130, -1, GridCellEditor::Text},
        {"TUTAR", "Tutar", 100, -1, GridCellEditor::Calc},
        {"PBSTR", "P.B.", 50, -1, GridCellEditor::Default},
        {"KUR", "Kur", 80, -1, GridCellEditor::Calc},
    };
    for (const auto& def : columns) {
        GridColumn& column = belgeGrid->AddColumn(QLatin1String(def.field), QString::fromUtf8(def.caption), def.width);
        column.editor = def.editor;
        // The currency symbol follows from the account and is filled in by DoDetayDataChange, so
        // it cannot be typed.
        column.readOnly = QLatin1String(def.field) == QLatin1String("PBSTR");
        if (def.lookupField >= 0)
            SetGridLookupColumn(column, cariQ, QStringLiteral("KARTNO"),
                                {QStringLiteral("FIRMAKODU"), QStringLiteral("FIRMAADI")}, def.lookupField);
    }
}

TField& TcariKartVirmanFrm::Line(const QString& name) const
{
    return detayQ->FieldByName(name);
}

void TcariKartVirmanFrm::AddDetayFields()
{
    // The base's fields come first; the two added here carry the line's currency number and symbol
    // for display.
    ThareketForm::AddDetayFields();
    TBaseFieldList& fields = Table()->FieldList();
    fields.AddField(QStringLiteral("PB"), ftInteger, fkData, 0, 0, QString(), false, false);
    fields.AddField(QStringLiteral("PBSTR"), ftString, fkData, 16, 0, QString(), false, false);
}

void TcariKartVirmanFrm::OpenDocument()
{
    ThareketForm::OpenDocument();
    // Holds the SIRANO for the next new line: a voucher with 3 lines starts at 4.
    FLineCount = detayQ->RecordCount() + 1;
    // A stored transfer whose source total is 0 tells no account rate: today's is taken.
    if (FBelgeID != -1 && !baslikQ->IsEmpty() && Baslik(QStringLiteral("CARIDOVIZKURU")).IsNull()) {
        // The rate is refreshed before the total, because CalculateTotal divides by
        // FCariDovizKuru.
        UpdateCariDovizKuru();
        CalculateTotal();
    }
    SetConnection(cariQ);
    OpenSQL(VirmanTargetAccountsSQL(FCariKart.KartNo), cariQ);
}

// --- lines -----------------------------------------------------------------------------------

void TcariKartVirmanFrm::AddLine()
{
    // A pending edit is posted first, so that the scan below sees an account just chosen.
    GetDataMod()->PostDataset(detayQ);
    const int cariId = Line(QStringLiteral("CARIID")).Index();
    for (int row = 0; row < detayQ->RecordCount(); ++row) {
        if (!detayQ->RawValueAt(row, cariId).isNull())
            continue;
        // The line still waiting for its account is filled first.
        detayQ->SetRecNo(row + 1);
        // Record numbers start at 1 while the scan counts from 0, so row 0 was selected as record
        // 1. No second empty line is added.
        belgeGrid->setFocus();
        return;
    }
    detayQ->Append();
    Line(QStringLiteral("EDITSTATUS")).SetValue(int(esAdded));
    Line(QStringLiteral("SIRANO")).SetValue(FLineCount++);
    detayQ->Post();
    // The grid model counts records from 0, hence the minus 1. The cursor goes to column 0, the
    // firm code, which is what the user has to fill in next.
    if (const QModelIndex row = belgeGrid->Model().IndexOfRecord(detayQ->RecNo() - 1); row.isValid())
        belgeGrid->Site()->setCurrentIndex(row.siblingAtColumn(0));
    belgeGrid->setFocus();
    EnableWhenVisible(cmdSave);
    EnableWhenVisible(cmdSatirSil);
}

void TcariKartVirmanFrm::DoDetayDataChange(TDataSet&, TField* field)
{
    // A change without a field concerns no single value, so there is nothing to derive.
    if (!field)
        return;
    // The handler is detached while it runs, since the SetValue calls below change fields of the
    // same dataset and would call it again.
    DetachedEvent detached(detayQ->OnDataChange);
    const QString name = field->FieldName().toUpper();
    if (name == QLatin1String("CARIID")) {
        TSelectCari cari;
        ReadCari(field->Value(), QStringLiteral("KARTNO"), cari);
        TKurBilgisi kur;
        // The rate is looked up for the voucher's date, not for today, so the date must be set
        // before GetKur.
        kur.Tarih = Baslik(QStringLiteral("TARIH")).AsDateTime();
        GetKur(cari.DovizID, kur);
        Line(QStringLiteral("PB")).SetValue(cari.DovizID);
        Line(QStringLiteral("PBSTR")).SetValue(cari.ParaBirimi.isEmpty() ? LocalCurrencySymbol() : cari.ParaBirimi);
        // Currency 0, or a rate that is missing or not positive, gives 1. An Alis of 32.5 is taken
        // as it is, while 0 becomes 1 and the line still counts in the total.
        Line(QStringLiteral("KUR")).SetValue(cari.DovizID == 0 || kur.Alis <= 0 ? 1.0 : kur.Alis);
        CalculateTotal();
    } else if (name == QLatin1String("KUR") || name == QLatin1String("TUTAR")) {
        CalculateTotal();
    }
}

// Converts each line by its own rate, adds them up and divides by the header's rates. Lines of 100
// at 30 and 50 at 1 make 3050; with a header KUR of 30.5 TUTARI becomes 100, and with KUR 0 it
// stays 3050.
void TcariKartVirmanFrm::CalculateTotal()
{
    if (!baslikQ->Active() || baslikQ->IsEmpty())
        return;
    const double headerKur = Baslik(QStringLiteral("KUR")).AsFloat();
    const double rate = headerKur <= 0 ? 1 : headerKur;
    // Every line counts with its sign: the targets move by each of them, so the source must too.
    double sum = 0;
    if (detayQ->Active()) {
        const int kur = Line(QStringLiteral("KUR")).Index();
        const int tutar = Line(QStringLiteral("TUTAR")).Index();
        // Raw values are read by row, which leaves the user's current line where it is.
        for (int row = 0; row < detayQ->RecordCount(); ++row) {
            const QVariant& lineKur = detayQ->RawValueAt(row, kur);
            const QVariant& lineTutar = detayQ->RawValueAt(row, tutar);
            // A line still lacking its rate or amount is left out of the sum.
            if (!lineKur.isNull() && !lineTutar.isNull())
                sum += lineTutar.toDouble() * lineKur.toDouble();
        }
    }
    EditRow(*baslikQ);
    Baslik(QStringLiteral("TUTARI")).SetValue(sum / rate);
    // The floor keeps the divisor above zero when no account rate is known.
    Baslik(QStringLiteral("CARIDOVIZTUTARI")).SetValue(sum / std::max(FCariDovizKuru, kAmountRateFloor));
}

// --- balances --------------------------------------------------------------------------------

void TcariKartVirmanFrm::ApplyBalances()
{
    // The source is posted from the stored header, the targets from the working lines; so the
    // header must be stored before this call, but the lines need not be.
    PostStoredCariBakiye(GetDataMod()->conn(), *Table(), QLatin1String(kHeaderTable), FIslemNo, +1, FCariKart.KartNo);
    Execute(VirmanApplyLinesSQL(*Table(), DetayTableName()));
}

void TcariKartVirmanFrm::ReverseBalances()
{
    // Works from what is stored under FBelgeID and from the earlier source account, since the user
    // may have chosen another one. It has to run before the header or the lines are overwritten.
    PostStoredCariBakiye(GetDataMod()->conn(), *Table(), QLatin1String(kHeaderTable), FBelgeID, -1, FEskiCarKartNo);
    Execute(VirmanReverseLinesSQL(*Table(), FBelgeID));
}

// --- load and save ---------------------------------------------------------------------------

void TcariKartVirmanFrm::Execute(const QString& sql)
{
    GetDataMod()->conn().Execute(sql);
}

// The copies format no numbers, so they need no switch of the separators.
void TcariKartVirmanFrm::LoadDocument()
{
    Execute(VirmanLoadHeaderSQL(*Table(), BaslikTableName(), FBelgeID, LocalCurrencySymbol()));
    Execute(VirmanLoadLinesSQL(*Table(), DetayTableName(), FBelgeID, LocalCurrencySymbol()));
}

void TcariKartVirmanFrm::SetYearAndMonth()
{
    // Year and month are derived from the date at each save, so they cannot drift from it: a date
    // in March 2024 gives 2024 and 3.
    EditRow(*baslikQ);
    const QDate tarih = Baslik(QStringLiteral("TARIH")).AsDateTime().date();
    Baslik(QStringLiteral("YIL")).SetValue(tarih.year());
    Baslik(QStringLiteral("AY")).SetValue(tarih.month());
}

// Both saves run inside the base's one transaction: any failure undoes every step.
void TcariKartVirmanFrm::InsertDocument()
{
    SetYearAndMonth();
    // The new number goes into the working header before it is posted, as WriteHeader copies the
    // row from there.
    Baslik(QStringLiteral("KARTNO")).SetValue(FIslemNo);
    baslikQ->Post();
    // The source's posting reads the stored header, so the header is written first.
    WriteHeader(true);
    ApplyBalances();
    // The lines are stored under the new voucher number; ApplyBalances did not need them, as it
    // reads the working table.
    Execute(VirmanInsertLinesSQL(DetayTableName(), FIslemNo));
}

void TcariKartVirmanFrm::UpdateDocument()
{
    // Has to come first, while the stored rows still hold the old amounts and account.
    ReverseBalances();
    TBaseDataModule* dm = GetDataMod();
    // Both datasets are posted because the SQL that follows reads the working tables directly and
    // would miss a pending edit.
    dm->PostDataset(baslikQ);
    dm->PostDataset(detayQ);
    Execute(QStringLiteral("Update ") + DetayTableName() + QStringLiteral(" SET BASLIKID = ") + QString::number(FIslemNo));
    SetYearAndMonth();
    // The source account may have been changed in the window, so the header takes the present one
    // before it is written.
    Baslik(QStringLiteral("CARIID")).SetValue(FCariKart.KartNo);
    baslikQ->Post();
    WriteHeader(false);
    WriteLines();
    ApplyBalances();
    // Reached only when no step has thrown.
    FSaved = true;
}

void TcariKartVirmanFrm::WriteHeader(bool isNew)
{
    auto builder = CreateTableBuilder(GetDataMod()->ServerType());
    builder->SetTableName(FMainTableName);
    builder->CopyFrom(*baslikQ);
    // These columns have no place in the stored table, so they are kept out of both the insert and
    // the update.
    for (const char* column : kHeaderDisplayColumns)
        builder->DisableField(QLatin1String(column));
    if (!isNew) {
        builder->UpdateSQL(*baslikQ, QStringLiteral("KARTNO = ") + QString::number(FBelgeID));
        Execute(builder->Text());
        return;
    }
    // CARIID is given to InsertSQL as an extra column with the present source account, so the
    // copied field is disabled to keep it from appearing twice.
    builder->DisableField(QStringLiteral("CARIID"));
    builder->InsertSQL(*baslikQ, QStringLiteral("CARIID"), QString::number(FCariKart.KartNo));
    try {
        Execute(builder->Text());
        GetDataMod()->closeQ(nullptr);
    } catch (const std::exception& error) {
        // Only the insert reports its failure here, together with the statement; an error in the
        // update goes straight to the caller.
        FailStep(QStringLiteral("Virman.SQL"), builder->Text(), QStringLiteral("Başlık bilgileri saklanamadı"), error);
    }
}

void TcariKartVirmanFrm::WriteLines()
{
    std::unique_ptr<TQuery> lines(GetDataMod()->CreateQ());
    OpenSQL(QStringLiteral("Select * from ") + DetayTableName() + QStringLiteral(" WHERE EDITSTATUS IN(2, 3)"), lines.get());
    auto builder = CreateTableBuilder(GetDataMod()->ServerType());
    const QStringList statements =
        LineEditStatements(*builder, *lines, FDetayTableName, DetayTableName(), kLineDisplayColumns);
    // The statements are already complete in the list, so the query can be closed before they run.
    lines->Close();
    for (const QString& statement : statements)
        Execute(statement);
}

// Runs the transfer window for one account and voucher id; the result is true only when the dialog
// was accepted.
bool EditCariKartVirman(int id, const TSelectCari& cari)
{
    TcariKartVirmanFrm form(MainForm());
    form.SetIslemCari(cari);
    form.SetIslemBelge(id);
    return Presenter().RunDialog(form) == QDialog::Accepted;
}

}  // namespace zd
