/*
 * Recomputes a voucher's totals from its lines, checks it, posts its account balance, and moves it
 * between the main database tables and working tables that hold one open document. Loading fills
 * the working header first, then the lines, then the cheque, bond and card rows. Saving reverses
 * the old effects when editing, writes the header, posts the new effects, and then writes the
 * lines. The EDITSTATUS value on a working row decides how the save treats it. Failures travel as
 * exceptions already marked as reported, so one failed step ends the whole save.
 */
#include "finance/vouchers/finansbase.h"

#include "documents/dataseteditscope.h"
#include "finance/vouchers/finanskinds.h"
#include "finance/vouchers/finanssql.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/forms/baseeditdialog.h"
#include "framework/messages/messages.h"
#include "framework/operations/pickers.h"
#include "masterdata/sqlbase/dbsqls.h"
#include "masterdata/sqlbase/postings.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/ownerfile.h"
#include "platform/db/query.h"
#include "platform/text/paths.h"
#include "platform/text/sqltext.h"
#include "platform/ui/cxgrid.h"

#include <algorithm>

// The voucher's totals, checks, balances and the generated statements that load and save it.
namespace zd {

namespace {

// Header and line columns that exist only while the window is open.
const char* const kHeaderDisplayColumns[] = {"ID",          "INDEXID",     "FIRMAKODU",    "FIRMAADI",     "FIRMAUNVANI",
                                             "PARABIRIMI",  "PERSONELADI", "BAKIYE",       "CARIDOVIZKURU", "NAKITTOPLAMI",
                                             "VISATOPLAMI", "CEKTOPLAMI",  "SENETTOPLAMI", "ORTALAMAGUN",  "ORTALAMAVADE",
                                             "FATURATUTARI"};
// WriteLines hands these to LineEditStatements. EDITSTATUS is among them although it steers the
// save: it marks rows of the working table.
const QList<const char*> kLineDisplayColumns = {"ID",      "INDEXID",         "GUN",              "IZAHAT",    "PARABIRIMI",
                                           "TLTUTARI", "CARIDOVIZTUTARI", "BELGEDOVIZTUTARI", "EDITSTATUS"};

}  // namespace

// Writes the statement to a dump file for diagnosis, then throws a new DbError joining the step's
// own text with the caught error's text. It does not return normally, so code after a call in a
// catch block is not reached.
void FailStep(const QString& dumpFile, const QString& statement, const QString& text, const std::exception& error)
{
    WriteOwnerOnlyFile(ProgramFilePath(dumpFile), statement.toUtf8(), false);
    DbError failure(text + QStringLiteral("\r\n") + ErrorText(error), statement);
    failure.SetReported();
    throw failure;
}

// --- statements of the load and the save ---------------------------------------------------

void TfinansBaseForm::Run(const QString& sql)
{
    // A false result from ExecSQL becomes an exception here, so callers can chain statements
    // without checking each one.
    if (ExecSQL(sql))
        return;
    DbError error(QStringLiteral("Hatalı SQL Cümlesi"), sql);
    error.SetReported();
    throw error;
}

// --- totals ----------------------------------------------------------------------------------

void TfinansBaseForm::CalculateKindTotals()
{
    // Without a header row there is nowhere to store the totals. A closed line dataset is
    // different: the loop is skipped and all four totals are written as zero.
    if (!baslikQ->Active() || baslikQ->IsEmpty())
        return;
    double nakit = 0, cek = 0, senet = 0, visa = 0;
    if (detayQ->Active()) {
        const double rate = HeaderRate();
        TField& islem = Line(QStringLiteral("ISLEM"));
        TField& tutar = Line(QStringLiteral("TUTAR"));
        TField& kur = Line(QStringLiteral("KUR"));
        // Rows are read by number, so the loop does not move the current record.
        for (int row = 0; row < detayQ->RecordCount(); ++row) {
            const QVariant& t = detayQ->RawValueAt(row, tutar.Index());
            const QVariant& k = detayQ->RawValueAt(row, kur.Index());
            if (t.isNull() || k.isNull())
                continue;
            // Converts the line to the header's currency through its own rate: 200 at KUR 30 with
            // a header rate of 40 gives 200 * 30 / 40 = 150.
            const double amount = tutar.TypedValue(t).toDouble() * kur.TypedValue(k).toDouble() / rate;
            // The kinds meaning cheque, bond or card are grouped into one total each. A kind not
            // listed here counts in none of the four.
            switch (islem.TypedValue(detayQ->RawValueAt(row, islem.Index())).toInt()) {
            case flNakit: nakit += amount; break;
            case flCek: case flSahsiCek: case flCiroCek: cek += amount; break;
            case flSenet: case flSahsiSenet: case flCiroSenet: senet += amount; break;
            case flVisa: case flSahsiVisa: visa += amount; break;
            default: break;
            }
        }
    }
    EditRow(*baslikQ);
    Baslik(QStringLiteral("NAKITTOPLAMI")).SetValue(nakit);
    Baslik(QStringLiteral("CEKTOPLAMI")).SetValue(cek);
    Baslik(QStringLiteral("SENETTOPLAMI")).SetValue(senet);
    Baslik(QStringLiteral("VISATOPLAMI")).SetValue(visa);
}

// Gathers the due date and TLTUTARI of each line that has both, lets AverageDue weigh them against
// the voucher date, and stores the results in the header. TUTARI is set here too, so the amount
// that ValidateDocument and IsWithinRiskLimit read depends on this method.
void TfinansBaseForm::CalculateAverageDue()
{
    if (!baslikQ->Active() || baslikQ->IsEmpty())
        return;
    QList<TDueLine> lines;
    if (detayQ->Active()) {
        TField& vade = Line(QStringLiteral("VADE"));
        TField& tl = Line(QStringLiteral("TLTUTARI"));
        for (int row = 0; row < detayQ->RecordCount(); ++row) {
            const QVariant& v = detayQ->RawValueAt(row, vade.Index());
            const QVariant& t = detayQ->RawValueAt(row, tl.Index());
            if (!v.isNull() && !t.isNull())
                lines.append({vade.TypedValue(v).toDateTime(), tl.TypedValue(t).toDouble()});
        }
    }
    const TAverageDue due = AverageDue(Baslik(QStringLiteral("TARIH")).AsDateTime(), lines);
    EditRow(*baslikQ);
    Baslik(QStringLiteral("ORTALAMAGUN")).SetValue(QString::number(due.days) + QStringLiteral(" gün"));
    Baslik(QStringLiteral("ORTALAMAVADE")).SetValue(due.vade);
    // One total is expressed in two currencies. A total of 3000 with a header rate of 30 gives
    // TUTARI 100, and with FCariDovizKuru at 20 gives CARIDOVIZTUTARI 150.
    Baslik(QStringLiteral("TUTARI")).SetValue(due.total / HeaderRate());
    Baslik(QStringLiteral("CARIDOVIZTUTARI")).SetValue(due.total / FCariDovizKuru);
}

void TfinansBaseForm::RecalculateTotals()
{
    ThareketForm::CalculateCurrencyAmounts();
    CalculateAverageDue();
    CalculateKindTotals();
    GridDBView->LayoutChanged();
}

// --- checks ----------------------------------------------------------------------------------

bool TfinansBaseForm::ValidateDocument()
{
    if (!ThareketForm::ValidateDocument())
        return false;
    // The base class checks come first. An amount of exactly 0 is refused along with negative
    // ones.
    if (Baslik(QStringLiteral("TUTARI")).AsFloat() > 0)
        return true;
    ShowErrorBox(QStringLiteral("Hatalı Belge Tutarı"),
                 QStringLiteral("Belge Tutarı 0 (Sıfır) veya daha küçük olamaz.\r\nBelge Saklanamaz"));
    return false;
}

bool TfinansBaseForm::IsWithinRiskLimit()
{
    const double expected =
        FCariKart.Bakiye + FinansBakiyeSign(FFinansType) * Baslik(QStringLiteral("TUTARI")).AsFloat();
    // The comparison is strict, so reaching the limit already fails: with a limit of 1000, a
    // balance of 800, a sign of 1 and an amount of 200, 1000 > 1000 is false.
    return FCariKart.RiskLimiti > expected;
}

bool TfinansBaseForm::IsUsedInClosing()
{
    const int kind = ClosingDocumentKind(FFinansType);
    // A negative kind means this voucher type has no closing document kind, and the count is then
    // not queried.
    return kind >= 0 && GetFaturaKapatCount(-1, kind, FBelgeID) > 0;
}

// --- balances --------------------------------------------------------------------------------

void TfinansBaseForm::PostBalance(int sign)
{
    if (sign != 0)
        PostStoredCariBakiye(GetDataMod()->conn(), *Table(), FMainTableName, FIslemNo, sign, FCariKart.KartNo);
}

// Undoes a posting by negating the same sign. It uses FEskiCarKartNo rather than the current
// account, so when the voucher moves to another account the old one is corrected.
void TfinansBaseForm::ReverseBalance(int sign)
{
    if (sign != 0)
        PostStoredCariBakiye(GetDataMod()->conn(), *Table(), FMainTableName, FIslemNo, -sign, FEskiCarKartNo);
}

// --- load ------------------------------------------------------------------------------------

void TfinansBaseForm::LoadDocument()
{
    const bool settles = FFinansType == ftCariCikisTahsil || FFinansType == ftCariGirisTahsil;
    // The header must be loaded before the lines, because LoadLinesSQL is also given the working
    // header table.
    Run(LoadHeaderSQL(*Table(), BaslikTableName(), FMainTableName, FBelgeID, LocalCurrencySymbol()));
    Run(LoadLinesSQL(*Table(), DetayTableName(), BaslikTableName(), FDetayTableName, FBelgeID,
                     FFinansType != ftCariGiris, settles, LocalCurrencySymbol()));
    // Raises day counts below one, so 0 or -5 becomes 1. A null GUN does not match the condition
    // and stays null.
    Run(QStringLiteral("UPDATE ") + DetayTableName() + QStringLiteral(" SET GUN = 1 WHERE GUN < 1"));
    LoadChequeRows();
    LoadBondRows();
    LoadCardRows();
}

// --- save ------------------------------------------------------------------------------------

void TfinansBaseForm::InsertDocument()
{
    SaveVoucher(true);
}

void TfinansBaseForm::UpdateDocument()
{
    SaveVoucher(false);
}

// Inside the save's one transaction: any failure undoes every step, the balances included.
void TfinansBaseForm::SaveVoucher(bool isNew)
{
    // The derived columns are set and posted before WriteHeader copies the row into its statement.
    // A date of 15 March 2024 gives YIL 2024 and AY 3.
    EditRow(*baslikQ);
    const QDate tarih = Baslik(QStringLiteral("TARIH")).AsDateTime().date();
    Baslik(QStringLiteral("YIL")).SetValue(tarih.year());
    Baslik(QStringLiteral("AY")).SetValue(tarih.month());
    Baslik(QStringLiteral("KARTNO")).SetValue(FIslemNo);
    baslikQ->Post();
    // An edited voucher is reversed while the main table still holds its old header; PostDocument
    // runs after the new one is in place. Swapping these steps would make the reversal work from
    // the new values.
    if (!isNew)
        ReverseDocument();
    WriteHeader(isNew);
    PostDocument();
    BalancesPosted();
    // Gives the working lines their header's number before WriteLines copies them to the permanent
    // table.
    QString statement = QStringLiteral("Update ") + DetayTableName() + QStringLiteral(" SET BASLIKID = ") +
                        QString::number(FIslemNo);
    try {
        Run(statement);
        // An empty statement tells the catch block that the first update succeeded and the failure
        // came from renumbering. The dump then takes its SQL from the DbError itself.
        statement.clear();
        RenumberTakenPortfolioNumbers();
    } catch (const std::exception& error) {
        const auto* db = dynamic_cast<const DbError*>(&error);
        FailStep(QStringLiteral("hareket.SQL"), statement.isEmpty() && db ? db->Sql() : statement,
                 QStringLiteral("Hareket bilgileri saklanamadı"), error);
    }
    // Each of its steps reports its own failure.
    SaveLineDocuments();
    WriteLines();
}

void TfinansBaseForm::WriteHeader(bool isNew)
{
    auto builder = CreateTableBuilder(GetDataMod()->ServerType());
    builder->SetTableName(FMainTableName);
    builder->CopyFrom(*baslikQ);
    // These columns have no place in the stored header, so they must be left out or the generated
    // statement would name unknown columns.
    for (const char* column : kHeaderDisplayColumns)
        builder->DisableField(QLatin1String(column));
    if (isNew) {
        // On insert CARIID is taken out of the copied columns and supplied separately from
        // FCariKart, so the selected account is stored whatever the row holds.
        builder->DisableField(QStringLiteral("CARIID"));
        builder->InsertSQL(*baslikQ, QStringLiteral("CARIID"), QString::number(FCariKart.KartNo));
    } else {
        builder->UpdateSQL(*baslikQ, QStringLiteral("KARTNO = ") + QString::number(FBelgeID));
    }
    try {
        Run(builder->Text());
        GetDataMod()->closeQ(nullptr);
    } catch (const std::exception& error) {
        FailStep(isNew ? QStringLiteral("Finansman.SQL") : QStringLiteral("baslik.SQL"), builder->Text(),
                 QStringLiteral("Başlık bilgileri saklanamadı"), error);
    }
}

// Gives new lines fresh portfolio numbers where theirs already exist in the permanent table, as
// can happen when another voucher was saved meanwhile. It must run before WriteLines, which reads
// the corrected numbers from the working table.
void TfinansBaseForm::RenumberTakenPortfolioNumbers()
{
    Connection& conn = GetDataMod()->conn();
    const ResultSet taken = conn.Fetch(QStringLiteral("Select SIRANO From ") + DetayTableName() +
                                       QStringLiteral(" WHERE EDITSTATUS = 1 AND PORTFOYNO IN (Select PORTFOYNO From ") +
                                       FDetayTableName + Table()->WithReadLock() + QStringLiteral(") ORDER BY SIRANO"));
    if (taken.rows.empty())
        return;
    const ResultSet last = conn.Fetch(LastPortfoyNoSQL(*Table(), FDetayTableName + Table()->WithReadLock()));
    // Numbering continues from the higher of the two: with 120 held here and 125 stored, it goes
    // on from 125. An empty result counts as 0.
    FLastPortfoyNo = std::max(FLastPortfoyNo, last.rows.empty() ? 0 : last.rows.front().value(0).toInt());
    for (const QVariantList& row : taken.rows) {
        const QString number = QuotedStr(NewPortfolioNo());
        const QString siraNo = row.value(0).toString();
        Run(QStringLiteral("UPDATE ") + DetayTableName() + QStringLiteral(" SET PORTFOYNO = ") + number +
            QStringLiteral(" WHERE EDITSTATUS = 1 AND SIRANO = ") + siraNo);
        // SIRANO ties a line to its cheque, bond or card row. All three tables are updated without
        // checking the line's kind, since an update that matches no row changes nothing.
        for (const QString& table : {CeklerTableName(), SenetlerTableName(), VisalarTableName()})
            Run(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET PORTFOYNO = ") + number +
                QStringLiteral(" WHERE EDITSTATUS = 1 AND SIRANO = ") + siraNo);
    }
}

void TfinansBaseForm::WriteLines()
{
    // Edited and removed lines one by one, the added ones in one insert.
    std::unique_ptr<TQuery> lines(GetDataMod()->CreateQ());
    OpenSQL(QStringLiteral("Select * from ") + DetayTableName() + QStringLiteral(" WHERE EDITSTATUS IN(2, 3)"), lines.get());
    auto builder = CreateTableBuilder(GetDataMod()->ServerType());
    // The statements are built as plain strings, so the query can be closed before any of them
    // runs.
    const QStringList statements =
        LineEditStatements(*builder, *lines, FDetayTableName, DetayTableName(), kLineDisplayColumns);
    lines->Close();
    for (const QString& statement : statements) {
        if (statement.isEmpty())
            continue;
        try {
            Run(statement);
        } catch (const std::exception& error) {
            FailStep(QStringLiteral("hareket.SQL"), statement, QStringLiteral("Hareket bilgileri saklanamadı"), error);
        }
    }
}

}  // namespace zd
