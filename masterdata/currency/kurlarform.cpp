/*
 * Shows and edits one day's exchange rates in a grid over a temporary work table. FormShow creates
 * that table, fills it with the live currency cards and opens kurQ on it; LoadKurlar then swaps in
 * the rates of whichever day is shown. Leaving a day or pressing OK goes through StoreShownDay,
 * which copies the work table back to TBLKURLAR under FLastDate. FDayStored and FEdited decide
 * whether that copy is needed. Updates made directly by SQL bypass kurQ, so it must be refreshed
 * after them.
 */
#include "masterdata/currency/kurlarform.h"

#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/forms/baseeditdialog.h"
#include "framework/messages/messages.h"
#include "framework/messages/zdcomp.h"
#include "masterdata/currency/kurfile.h"
#include "masterdata/currency/kurlar.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/text/clock.h"
#include "platform/ui/cxgrid.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace zd {

namespace {

constexpr int kKurModul = 7;
constexpr int kKurImage = 44;
// Base name only; statements use FWorkTable, the actual name that GetTempTableName returns for it.
const QString kWorkTable = QStringLiteral("EditTempTable");
const QString kRateFormat = QStringLiteral("#,##0.###0");

GridColumn& Column(TcxGrid& grid, const char* field, const QString& caption, int width, bool readOnly)
{
    GridColumn& column = grid.AddColumn(QLatin1String(field), caption, width);
    column.readOnly = readOnly;
    return column;
}

}  // namespace

// The delete covers only currencies present in the work table, so rates of the day that belong to
// cards not shown survive, unlike in KurGunuKaydet. Where the server needs explicit keys, ID is
// added at the end of both the column list and the values, matching the order in which KurlarSakla
// fills its rows.
QStringList KurlarSaklaSql(const TBaseTable& builder, const QString& workTable, const QDate& day)
{
    const QString tarih = KurGunuText(builder, day);
    const QString dateFormat = builder.ServerType() == ssMSSQL ? QStringLiteral("Set DateFormat DMY ") : QString();
    const bool keys = builder.PrimaryKeyNeed();
    return {dateFormat + QStringLiteral("Delete from TBLKURLAR WHERE DOVIZID IN (Select DOVIZID From ") + workTable +
                QStringLiteral(") AND TARIH = ") + tarih,
            QStringLiteral("INSERT INTO TBLKURLAR(DOVIZID, ALIS, SATIS, TARIH%1) VALUES(:DOVIZID, :ALIS, :SATIS, %2%3)")
                .arg(keys ? QStringLiteral(", ID") : QString(), tarih, keys ? QStringLiteral(", :ID") : QString())};
}

// Lock, delete, insert and log share one transaction, and the delete must precede the insert or
// the day would hold two rows per currency. Any exception leaves before Commit and reaches the
// caller, which reports it.
void KurlarSakla(TBaseDataModule& dm, const TBaseTable& builder, const QString& workTable, const QDate& day)
{
    Connection& conn = dm.conn();
    const QStringList sql = KurlarSaklaSql(builder, workTable, day);
    TransactionScope scope(conn);
    KurGunuKilitle(conn, builder, day);
    conn.Execute(sql.at(0));
    // The column order here is the parameter order of the insert. The rows are copied into a list
    // below so that a key can be appended to each.
    const ResultSet shown =
        conn.Fetch(QStringLiteral("Select DOVIZID, ALIS, SATIS From ") + workTable + QStringLiteral(" Order By ID"));
    QList<QVariantList> rows(shown.rows.begin(), shown.rows.end());
    qint64 nextId = 0;
    // Keys are handed out in sequence from the value the server expression returns: 41 with three
    // rows gives 41, 42 and 43. An empty result starts at 1.
    if (builder.PrimaryKeyNeed()) {
        const ResultSet last = conn.Fetch(QString(builder.NewAutoIncStrFmt()).replace(QLatin1String("%s"), QLatin1String("ID")) +
                                          QStringLiteral(" AS LASTID From TBLKURLAR"));
        nextId = last.rows.empty() ? 1 : last.rows.front().value(0).toLongLong();
        for (QVariantList& row : rows)
            row << nextId++;
    }
    // With no cards shown there is nothing to insert, but the log entry and the commit still
    // follow.
    if (!rows.isEmpty())
        conn.ExecuteArray(sql.at(1), rows);
    dm.SaveLog(kKurModul, int(nextId), 2);
    scope.Commit();
}

TkurlarForm::TkurlarForm(QWidget* parent)
    : TminiDialog(parent), tarihEdit(new QDateEdit(ClientArea())), oncekiGunBtn(new QToolButton(ClientArea())),
      sonrakiGunBtn(new QToolButton(ClientArea())),
      temizleBtn(new QPushButton(QStringLiteral("Temizle"), ClientArea())),
      tcmbBtn(new QPushButton(QStringLiteral("TCMB den Al"), ClientArea())), kurGrid(new TcxGrid(ClientArea())),
      kurQ(new TQuery(GetDataMod() ? &GetDataMod()->conn() : nullptr, this)), FLastDate(Clock::Today())
{
    setObjectName(QStringLiteral("kurlarForm"));
    setWindowTitle(QStringLiteral("Günlük Kur Tanımları"));
    myPanel->SetHeader(QStringLiteral("Kur Bilgileri"));
    myPanel->SetRemark(QStringLiteral("Seçtiğiniz Tarihe ait Kur Bilgilerini Doldurun"));
    SetHeaderImageIndex(kKurImage);
    tarihEdit->setObjectName(QStringLiteral("tarihEdit"));
    tarihEdit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    tarihEdit->setCalendarPopup(true);
    oncekiGunBtn->setObjectName(QStringLiteral("oncekiGunBtn"));
    oncekiGunBtn->setArrowType(Qt::LeftArrow);
    sonrakiGunBtn->setObjectName(QStringLiteral("sonrakiGunBtn"));
    sonrakiGunBtn->setArrowType(Qt::RightArrow);
    temizleBtn->setObjectName(QStringLiteral("temizleBtn"));
    tcmbBtn->setObjectName(QStringLiteral("tcmbBtn"));
    // In a Qt dialog an auto-default button can react to Enter, which here would reset or download
    // rates while the user is typing.
    for (QPushButton* button : {temizleBtn, tcmbBtn})
        button->setAutoDefault(false);
    kurQ->setObjectName(QStringLiteral("kurQ"));
    kurQ->SetKeyFields(QStringLiteral("ID"));
    // Fires for rows posted through the grid, not for SQL run on the work table, so Temizle has to
    // set the flag itself.
    kurQ->AfterPost = [this](TDataSet&) { FEdited = true; };
    kurGrid->setObjectName(QStringLiteral("kurGrid"));
    kurGrid->SetEditable(true);
    kurGrid->SetShowGroupBox(false);
    Column(*kurGrid, "SEMBOL", QStringLiteral("Döviz Sembolü"), 90, true);
    Column(*kurGrid, "ACIKLAMA", QStringLiteral("Döviz Cinsi"), 160, true);
    Column(*kurGrid, "ALIS", QStringLiteral("Alış"), 90, false).displayFormat = kRateFormat;
    Column(*kurGrid, "SATIS", QStringLiteral("Satış"), 90, false).displayFormat = kRateFormat;
    kurGrid->SetDataSet(kurQ);

    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(new QLabel(QStringLiteral("Tarih"), ClientArea()));
    dateRow->addWidget(oncekiGunBtn);
    dateRow->addWidget(tarihEdit);
    dateRow->addWidget(sonrakiGunBtn);
    dateRow->addStretch();
    dateRow->addWidget(temizleBtn);
    dateRow->addWidget(tcmbBtn);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->addLayout(dateRow);
    layout->addWidget(kurGrid, 1);

    // Each day change by the user, from the calendar, the keyboard or the arrow buttons, arrives
    // through this one signal, so the arrows need no saving code of their own.
    connect(tarihEdit, &QDateEdit::dateChanged, this, &TkurlarForm::ChangeDate);
    connect(oncekiGunBtn, &QToolButton::clicked, this, [this] { tarihEdit->setDate(tarihEdit->date().addDays(-1)); });
    connect(sonrakiGunBtn, &QToolButton::clicked, this, [this] { tarihEdit->setDate(tarihEdit->date().addDays(1)); });
    connect(temizleBtn, &QPushButton::clicked, this, &TkurlarForm::Temizle);
    connect(tcmbBtn, &QPushButton::clicked, this, &TkurlarForm::TCMBdenAl);
    resize(520, 420);
}

// The query is closed first because it reads the table about to be dropped. An empty FWorkTable
// means the table was never set up.
TkurlarForm::~TkurlarForm()
{
    kurQ->Close();
    if (!FWorkTable.isEmpty() && GetDataMod())
        DropTempTable(kWorkTable);
}

// The builder is obtained from Table() and may hold other fields, so its list is reset first.
// DOVIZID receives the card's KARTNO, and ID serves as kurQ's key and as the order in which rows
// are saved.
void TkurlarForm::CreateKurTable()
{
    TBaseTable& builder = *Table();
    builder.FieldList().Reset();
    builder.FieldList().AddField(QStringLiteral("ID"), ftAutoInc, fkData, 0, 0, QString(), false, false);
    builder.FieldList().AddField(QStringLiteral("DOVIZID"), ftInteger, fkData, 0, 0, QString(), true, true);
    builder.FieldList().AddField(QStringLiteral("ALIS"), ftFloat, fkData, 0, 0, QString(), true, true);
    builder.FieldList().AddField(QStringLiteral("SATIS"), ftFloat, fkData, 0, 0, QString(), true, true);
    builder.FieldList().AddField(QStringLiteral("SEMBOL"), ftString, fkData, 16, 0, QString(), true, true);
    builder.FieldList().AddField(QStringLiteral("ACIKLAMA"), ftString, fkData, 64, 0, QString(), true, true);
    FWorkTable = GetTempTableName(kWorkTable);
    builder.CreateTableSQL(true);
    GetDataMod()->conn().Execute(builder.Text());
}

// Writes the day's rates into the work table and sets both flags; the caller refreshes kurQ. A day
// without rates shows 1 everywhere. Otherwise each card looks up its own rate, and a missing or
// zero value becomes 1: a stored 32.5 and 0 shows as 32.5 and 1, and a card with no row as 1 and
// 1.
void TkurlarForm::LoadKurlar(const QDate& day)
{
    Connection& conn = GetDataMod()->conn();
    const QString tarih = KurGunuText(*Table(), day);
    const ResultSet count =
        conn.Fetch(QStringLiteral("Select Count(*) As Adet From TBLKURLAR WHERE TARIH = ") + tarih);
    FDayStored = !count.rows.empty() && count.rows.front().value(0).toInt() > 0;
    FEdited = false;
    if (!FDayStored) {
        conn.Execute(QStringLiteral("Update ") + FWorkTable + QStringLiteral(" SET ALIS = 1, SATIS = 1"));
        return;
    }
    // Used as a single value, so the day should hold at most one row per currency; SQL Server
    // rejects such a subquery when it returns more.
    const auto stored = [&](const char* column) {
        return QStringLiteral("(Select K.%1 From TBLKURLAR K Where K.DOVIZID = %2.DOVIZID And K.TARIH = %3)")
            .arg(QLatin1String(column), FWorkTable, tarih);
    };
    conn.Execute(QStringLiteral("Update ") + FWorkTable + QStringLiteral(" SET ALIS = ") + stored("ALIS") +
                 QStringLiteral(", SATIS = ") + stored("SATIS"));
    conn.Execute(QStringLiteral("Update ") + FWorkTable + QStringLiteral(" SET ALIS = 1 WHERE ALIS IS NULL OR ALIS = 0"));
    conn.Execute(QStringLiteral("Update ") + FWorkTable +
                 QStringLiteral(" SET SATIS = 1 WHERE SATIS IS NULL OR SATIS = 0"));
}

void TkurlarForm::SaveKurlar()
{
    // The save reads the work table, not the grid, so a row still being edited must be posted
    // first or its values would be missed.
    if (kurQ->Active() && kurQ->State() != dsBrowse)
        kurQ->Post();
    // FLastDate is used rather than the date editor, which already shows the new day when a date
    // change triggers the save. The flags below change only if this call doesn't throw.
    KurlarSakla(*GetDataMod(), *Table(), FWorkTable, FLastDate);
    FDayStored = true;
    FEdited = false;
}

// Resets only the work table; the stored rates stay as they are until the day is next saved.
void TkurlarForm::Temizle()
{
    if (FWorkTable.isEmpty())
        return;
    GetDataMod()->conn().Execute(QStringLiteral("Update ") + FWorkTable + QStringLiteral(" SET ALIS = 1, SATIS = 1"));
    kurQ->Refresh();
    FEdited = true;
}

// Stores the downloaded rates at once, without waiting for OK, then reloads the grid from the
// database, so values typed but not yet saved are replaced. A failed download changes nothing and
// shows no message.
void TkurlarForm::TCMBdenAl()
{
    if (FWorkTable.isEmpty())
        return;
    const QDate day = tarihEdit->date();
    try {
        TDovizList list;
        if (!ReadKurFile(list, day))
            return;
        KurGunuKaydet(*GetDataMod(), day, list);
        LoadKurlar(day);
        kurQ->Refresh();
    } catch (const std::exception& error) {
        ShowErrorBox(QStringLiteral("Hata"), ErrorText(error));
    }
}

void TkurlarForm::FormShow()
{
    TminiDialog::FormShow();
    // A name in FWorkTable marks the setup as already begun, so showing the form again doesn't
    // build a second table.
    if (!FWorkTable.isEmpty() || !GetDataMod())
        return;
    try {
        CreateKurTable();
        {
            // Keeps this first date from being handled as a day change by the user.
            const QSignalBlocker blocker(tarihEdit);
            tarihEdit->setDate(FLastDate);
        }
        // The cards must be in place before LoadKurlar, which only updates existing rows.
        GetDataMod()->conn().Execute(QStringLiteral("INSERT INTO ") + FWorkTable +
                                     QStringLiteral("(DOVIZID, SEMBOL, ACIKLAMA) SELECT KARTNO, SEMBOL, ACIKLAMA "
                                                    "FROM TBLDOVIZLER WHERE DELETED = 0"));
        LoadKurlar(FLastDate);
        kurQ->SetSQLText(QStringLiteral("Select * from ") + FWorkTable);
        kurQ->Open();
        kurGrid->setFocus();
    } catch (const std::exception& error) {
        ShowErrorBox(QStringLiteral("Hata"), ErrorText(error));
    }
}

bool TkurlarForm::StoreShownDay()
{
    if (!kurQ->Active())
        return true;
    // Posting comes before the flags are tested because AfterPost sets FEdited; otherwise a first
    // edit still open in the grid would look like no change.
    if (kurQ->State() != dsBrowse)
        kurQ->Post();
    // A day without stored rates that nobody edited is left alone, so paging through dates doesn't
    // fill them with 1s. A day that already has rates is written again even when unedited.
    if (!FDayStored && !FEdited)
        return true;
    try {
        SaveKurlar();
        return true;
    } catch (const std::exception& error) {
        ShowErrorBox(QStringLiteral("Hata"), QStringLiteral("Kurlar Saklanamadı\r\n") + ErrorText(error));
        return false;
    }
}

// Saves the old day before loading the new one. With the 5th shown, the right arrow sets the
// editor to the 6th and this slot runs: StoreShownDay writes under the 5th, still in FLastDate,
// and ShowDay then loads the 6th.
void TkurlarForm::ChangeDate(const QDate& day)
{
    if (!kurQ->Active() || day == FLastDate)
        return;
    // A day that could not be stored stays on screen with what was typed.
    if (!StoreShownDay()) {
        const QSignalBlocker blocker(tarihEdit);
        tarihEdit->setDate(FLastDate);
        return;
    }
    ShowDay(day);
}

void TkurlarForm::ShowDay(const QDate& day)
{
    try {
        LoadKurlar(day);
        kurQ->Refresh();
        kurQ->First();
        // Moves only after the load and refresh succeed, since SaveKurlar writes under this date.
        FLastDate = day;
    } catch (const std::exception& error) {
        ShowErrorBox(QStringLiteral("Hata"), ErrorText(error));
    }
}

// The base's OK handling runs only when the shown day was stored or needed no storing.
void TkurlarForm::cmdOKExecute()
{
    if (StoreShownDay())
        TminiDialog::cmdOKExecute();
}

}  // namespace zd
