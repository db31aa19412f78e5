/*
 * Records an export to an outside accounting database as a batch and runs it on SQL Server or
 * SQLite. The Add methods note each action in two forms: as T-SQL text and as a Step in m_steps.
 * ExecuteScript sends the text to SQL Server as one script, or has RunSqlite replay the steps over
 * a table of variables. A header method must come first, because it clears the steps and sets the
 * variables that the line methods build on. A change to one form needs the same change in the
 * other.
 */
#include "reports/outsideexport/microexport.h"

#include "framework/core/appoptions.h"
#include "framework/data/basetable.h"
#include "platform/db/connection.h"
#include "platform/db/databasename.h"
#include "platform/text/clock.h"
#include "platform/text/sqltext.h"

#include <QFileInfo>

namespace zd {

namespace {

const QString kMikro = QStringLiteral("MIKRO");

// The declared type of each batch variable: a width for texts, 'i' whole, 'f' float, 'd' date.
struct Declared {
    char type;
    // Matters for texts only; 0 there means the text is not cut.
    int width;
};

// The keys are upper case, so the caller must pass the name in upper case. A name not in the map
// counts as a text of unlimited width.
Declared DeclarationOf(const QString& upperName)
{
    static const QHash<QString, Declared> declarations = [] {
        QHash<QString, Declared> map;
        for (const char* name : {"IND", "GIRISDEPO", "CIKISDEPO", "EVRAKSIRA", "SATIR", "KDVINT", "BIRIMREF", "CHATIP",
                                 "CHACINSI", "STHEVRAKTIP", "ISLEMTURU", "RECNO"})
            map.insert(QLatin1String(name), {'i', 0});
        for (const char* name : {"MIKTAR", "FIAT", "FATURAKDV", "NETTUTAR", "SATIRINDIRIMLERI", "TOPLAMINDIRIM"})
            map.insert(QLatin1String(name), {'f', 0});
        for (const char* name : {"FATURAZAMAN", "FATURATARIHI"})
            map.insert(QLatin1String(name), {'d', 0});
        const std::pair<const char*, int> texts[] = {{"STOKKODU", 50}, {"CINSI", 50}, {"BELGENO", 16}, {"SERINO", 16},
                                                     {"BIRIM", 50}, {"B1", 32}, {"B2", 32}, {"B3", 32}, {"B4", 32},
                                                     {"FATURAOZELKOD", 32}, {"FATURANO", 17}, {"FATURAMUSTERI", 25},
                                                     {"ACIKLAMA", 50}, {"PLASIYERKODU", 25}};
        for (const auto& [name, width] : texts)
            map.insert(QLatin1String(name), {'t', width});
        return map;
    }();
    return declarations.value(upperName, {'t', 0});
}

// The value as the variable of its declared type holds it: longer texts cut as on the server.
QVariant AsDeclared(const QString& upperName, const QVariant& value)
{
    // With a width of 16, a BELGENO of 20 characters keeps its first 16.
    const Declared declared = DeclarationOf(upperName);
    switch (declared.type) {
    case 'i': return value.toLongLong();
    case 'f': return value.toDouble();
    case 'd': return SqliteDateTimeText(value.toDateTime());
    default: return declared.width > 0 ? value.toString().left(declared.width) : value.toString();
    }
}

QString Number(const QVariant& value)
{
    return FloatToSQLText(value.toDouble(), 2);
}

// VAT pointer of the outside product from the line's VAT rate.
int KdvPointer(double rate)
{
    // The rates are compared exactly: 8 gives 3, while a rate not listed, such as 20, gives 5.
    if (rate == 0) return 0;
    if (rate == 1) return 2;
    if (rate == 8) return 3;
    if (rate == 18) return 4;
    return 5;
}

QDateTime Midnight(const QDate& date)
{
    return QDateTime(date, QTime(0, 0));
}

// The outside value of a column's expression over the batch variables; dates as the text
// SQLite stores, made once.
QVariant Evaluate(const OutsideColumn& column, const QHash<QString, QVariant>& vars, const QString& today)
{
    // The column's variable names must be upper case, like the keys of vars. A name not yet set
    // gives a null value, which counts as 0 in a product or sum. With MIKTAR 3 and FIAT 2.5, their
    // product is 7.5.
    switch (column.kind) {
    case OutsideColumn::Today: return today;
    case OutsideColumn::Variable: return vars.value(column.left);
    case OutsideColumn::Product: return vars.value(column.left).toDouble() * vars.value(column.right).toDouble();
    case OutsideColumn::Sum: return vars.value(column.left).toDouble() + vars.value(column.right).toDouble();
    case OutsideColumn::Literal: break;
    }
    return column.literal;
}

}  // namespace

// Reads the outside database's settings and opens the connection at once, so a refused or missing
// SQLite database throws here and not at the first export.
TMicroExport::TMicroExport(TAppOptions* options) : TZDExport(options), m_connection(std::make_unique<Connection>())
{
    TBaseReaderWriter* rw = Options->ReaderWriter();
    FServer = rw->ReadString(kMikro, QStringLiteral("SERVER"), QStringLiteral("(local)"));
    FDatabase = rw->ReadString(kMikro, QStringLiteral("DATABASE"), QStringLiteral("ZANDREL"));
    FServerUser = rw->ReadString(kMikro, QStringLiteral("USER"), QStringLiteral("sa"));
    FPassword = rw->ReadPassword(kMikro, QStringLiteral("PASSWORD"));
    m_sqlite = Options->ServerType() == ssSQLite;
    // Built for SQL Server even when the export runs on SQLite, since the script text is T-SQL
    // either way.
    m_readLock = CreateTableBuilder(ssMSSQL)->WithReadLock();
    ConnectionSettings& settings = m_connection->Settings();
    if (m_sqlite) {
        // The name becomes a file path further down, so it is checked first.
        ValidateDatabaseName(FDatabase);
        // The comparison ignores case, so a different spelling of one of the program's own
        // databases is refused too.
        for (const QString& own : {Options->Database(), Options->FirmaDatabase(), Options->FirmaDatabase() + QStringLiteral("BELGELER")})
            if (FDatabase.compare(own, Qt::CaseInsensitive) == 0)
                throw DbError(QStringLiteral("Dış muhasebe veritabanı programın kendi veritabanı olamaz"));
        settings.driver = DbDriver::SQLite;
        settings.database = SqliteDatabaseFile(FDatabase);
        // SQLite by default creates a file that does not exist; without this check a mistyped name
        // could give an empty database instead of an error.
        if (!QFileInfo::exists(settings.database))
            throw DbError(QStringLiteral("Dış muhasebe veritabanı bulunamadı: %1").arg(settings.database));
    } else {
        settings.driver = DbDriver::MSSQL;
        settings.server = FServer;
        settings.database = FDatabase;
        settings.user = FServerUser;
        settings.password = FPassword;
        settings.mars = true;
    }
    m_connection->Open();
    // A plain pointer to the connection that m_connection owns; ExecuteScript does nothing while
    // it is null.
    FConnection = m_connection.get();
}

// The order matters: m_inserts points into m_statements, and the statements were prepared on the
// connection, so they go before it closes.
TMicroExport::~TMicroExport()
{
    m_inserts.clear();
    m_statements.clear();
    FConnection = nullptr;
    m_connection->Close();
}

// XACT_ABORT makes a run-time error roll back the whole transaction, so a batch that fails midway
// leaves no header without its lines.
QString TMicroExport::ServerScript(const QStringList& batch)
{
    return QStringList{QStringLiteral("SET XACT_ABORT ON"), QStringLiteral("BEGIN TRANSACTION")}.join(u'\n') + u'\n' +
           batch.join(u'\n') + QStringLiteral("\nCOMMIT TRANSACTION");
}

void TMicroExport::ExecuteScript()
{
    if (!FConnection)
        return;
    if (!m_sqlite) {
        FConnection->Execute(ServerScript(*this));
        return;
    }
    // Commit is reached only when every step ran without throwing. The steps stay in m_steps
    // afterwards, until the next header clears them.
    TransactionScope scope(*FConnection);
    RunSqlite();
    scope.Commit();
}

// Records one assignment in both forms, so tsql and value must stand for the same thing. The step
// is kept even when no script is written. The upper-case name makes CHATip and ChaTip one
// variable, and the separator affects the script's text only.
void TMicroExport::Set(const QString& var, const QString& tsql, const QVariant& value, const QString& separator)
{
    if (WritesScript())
        *this << QStringLiteral("Set @") + var + separator + tsql;
    const QString name = var.toUpper();
    m_steps.push_back({Step::Assign, name, AsDeclared(name, value)});
}

// For values that cannot be known while recording, because they depend on the tables or on
// variables set earlier in the batch. Only the kind of lookup is kept, and RunSqlite works it out
// when it reaches the step.
void TMicroExport::Computed(const QString& line, const QString& var, Lookup lookup)
{
    AddScript({line});
    Step step{Step::Compute, var.toUpper()};
    step.lookup = lookup;
    m_steps.push_back(step);
}

void TMicroExport::AddInsert(const QString& table, const std::vector<OutsideColumn>& columns)
{
    // Filled on the first call for a table and found again by the table's name.
    QStringList& lines = m_insertLines[table];  // the same texts for every row: shared, not rebuilt
    if (lines.isEmpty()) {
        lines << QStringLiteral("INSERT INTO ") + table + u'(';
        for (size_t i = 0; i < columns.size(); ++i)
            lines << QStringLiteral("  ") + columns[i].name + (i + 1 < columns.size() ? QStringLiteral(",") : QString());
        lines << QStringLiteral(") VALUES (");
        for (size_t i = 0; i < columns.size(); ++i)
            lines << QStringLiteral("  ") + columns[i].value + (i + 1 < columns.size() ? QStringLiteral(",") : QString());
        lines << QStringLiteral(")");
    }
    AddScript(lines);
    Step step{Step::Insert};
    step.table = table;
    // Only the address is kept, so the column list must live until the steps have run.
    step.columns = &columns;
    m_steps.push_back(step);
}

// Starts a transfer between two depots: sets the variables its lines share but inserts no row
// itself.
void TMicroExport::AddDepoHareketBaslik(const TExportRow& header)
{
    // Steps of an earlier document that have not run yet are dropped here.
    m_steps.clear();
    if (WritesScript())
        *this << QStringLiteral(" -- ") + header.value(QStringLiteral("KARTNO")).toString() +
                     QStringLiteral(" Kart Nolu Depo Hareket BASLIK")
              << QString();
    // A missing depot id becomes 0 in both forms, so the script never gets an empty value after
    // the equals sign.
    const QVariant cikis = header.value(QStringLiteral("DEPOID")).toLongLong();
    const QVariant giris = header.value(QStringLiteral("GIRDEPOID")).toLongLong();
    Set(QStringLiteral("CikisDepo"), cikis.toString(), cikis);
    Set(QStringLiteral("GirisDepo"), giris.toString(), giris);
    Set(QStringLiteral("SeriNo"), QStringLiteral("'ZD'"), QStringLiteral("ZD"));
    // One above the highest number in use, or 1 for an empty table. It must come before the next
    // line, which appends it to the series.
    Computed(QStringLiteral("Set @EvrakSira = (Select IsNull(Max(sth_evrakno_sira), 0) + 1 FROM STOK_HAREKETLERI") +
                 m_readLock + u')',
             QStringLiteral("EvrakSira"), Lookup::NextStokSira);
    // Needs both the ZD set above and the new number: 123 gives ZD123, while 12345 is cut to
    // ZD1234.
    Computed(QStringLiteral("Set @SeriNo = Convert(Varchar(6), @SeriNo + Convert(VarChar, @EvrakSira))"),
             QStringLiteral("SeriNo"), Lookup::SeriFromSira);
    // AddLineStart adds 1 before each line, so the first transfer line gets 1.
    Set(QStringLiteral("Satir"), QStringLiteral("0"), 0);
    AddScript({QString()});
}

// Sets the variables of an invoice and, for kinds below 4, inserts its account row. The order of
// the calls is the order of execution, so a variable must be set above the lookup or INSERT that
// reads it.
void TMicroExport::AddFaturaBaslik(int kind, const TExportRow& header)
{
    struct Codes {
        int chaTip, chaCinsi, islemTuru, sthEvrakTip;
    };
    // One row per kind, in the field order of Codes: kind 2 gives 1, 6, 0 and 3. A kind outside 0
    // to 5 takes the nearest end row.
    static const Codes codes[] = {{0, 6, 63, 4}, {1, 6, 0, 4}, {1, 6, 0, 3}, {1, 6, 0, 3}, {0, 0, 0, 1}, {0, 0, 0, 13}};
    const Codes& code = codes[std::clamp(kind, 0, 5)];
    auto value = [&header](const char* column) { return header.value(QLatin1String(column)); };
    // The script needs the text quoted; the step keeps it raw because it is bound as a parameter.
    auto quoted = [this](const QString& var, const QString& text) { Set(var, QuotedStr(text), text); };
    // The amount is read back from its script text, so both forms hold the same rounded figure.
    auto number = [this](const QString& var, double amount) { Set(var, Number(amount), Number(amount).toDouble()); };

    m_steps.clear();
    AddScript({QString()});
    // The first six characters of the firm's name without spaces serve as the series: "ABC DE FGH"
    // gives ABCDEF.
    quoted(QStringLiteral("BelgeNo"), value("FIRMAADI").toString().remove(u' ').left(6));
    // Numbers run separately for each series, so BelgeNo must already be set. A series not used
    // before starts at 1.
    Computed(QStringLiteral("Set @EvrakSira = ISNULL((SELECT MAX(cha_evrakno_sira) from CARI_HESAP_HAREKETLERI") +
                 m_readLock + QStringLiteral(" WHERE cha_evrakno_seri = @BelgeNo), 0) + 1"),
             QStringLiteral("EvrakSira"), Lookup::NextCariSira);
    Set(QStringLiteral("CHATip"), QString::number(code.chaTip), code.chaTip);
    Set(QStringLiteral("CHACinsi"), QString::number(code.chaCinsi), code.chaCinsi);
    Set(QStringLiteral("IslemTuru"), QString::number(code.islemTuru), code.islemTuru);
    Set(QStringLiteral("SthEvrakTip"), QString::number(code.sthEvrakTip), code.sthEvrakTip);
    Computed(QStringLiteral("Set @RecNo = (Select IsNull(Max(cha_RECno), 0) From CARI_HESAP_HAREKETLERI") + m_readLock +
                 QStringLiteral(") + 1"),
             QStringLiteral("RecNo"), Lookup::NextCariRecNo);
    quoted(QStringLiteral("FaturaOzelKod"), QString());
    quoted(QStringLiteral("Aciklama"), value("OZELKOD1").toString());
    const QDateTime zaman = value("KAYITTARIHI").toDateTime();
    const QDate tarih = value("TARIH").toDate();
    // The script's text stops at minutes, so the value drops the seconds as well: 14:05:37 becomes
    // 14:05.
    Set(QStringLiteral("FaturaZaman"), QuotedStr(zaman.toString(QStringLiteral("dd.MM.yyyy hh:mm"))),
        QDateTime(zaman.date(), QTime(zaman.time().hour(), zaman.time().minute())));
    Set(QStringLiteral("FaturaTarihi"), QuotedStr(tarih.toString(QStringLiteral("dd.MM.yyyy"))), Midnight(tarih));
    const double kdv = value("KDV").toDouble();
    number(QStringLiteral("FaturaKDV"), kdv);
    quoted(QStringLiteral("FaturaNo"), value("BELGENO").toString());
    quoted(QStringLiteral("FaturaMusteri"), value("FIRMAKODU").toString());
    // The total includes VAT: 118 with a VAT of 18 leaves 100.
    number(QStringLiteral("NetTutar"), value("TUTARI").toDouble() - kdv);
    number(QStringLiteral("SatirIndirimleri"), value("SATIRISKONTOSU").toDouble());
    // Adds both bottom discounts to the line discounts: 5, 3 and 2 give 10.
    number(QStringLiteral("ToplamIndirim"),
           value("ALTISKONTO1").toDouble() + value("ALTISKONTO2").toDouble() + value("SATIRISKONTOSU").toDouble());
    const QString plasiyer = QString::number(value("PERSONELID").toLongLong());
    Set(QStringLiteral("PlasiyerKodu"), plasiyer, plasiyer);
    // An invoice has one depot, so it fills both variables. The text serves both forms, since
    // AsDeclared turns it back into a whole number.
    const QString depo = QString::number(value("DEPOID").toLongLong());
    Set(QStringLiteral("CikisDepo"), depo, depo);
    Set(QStringLiteral("GirisDepo"), depo, depo);
    Set(QStringLiteral("Satir"), QStringLiteral("0"), 0);
    AddScript({QString()});
    // These kinds get no row in CARI_HESAP_HAREKETLERI, so the record number worked out above is
    // replaced by 0. Satir stays 0 here, and the first line gets 1.
    if (kind >= 4) {
        Set(QStringLiteral("RecNo"), QStringLiteral("0"), 0);
        return;
    }
    AddInsert(QStringLiteral("CARI_HESAP_HAREKETLERI"), CariHareketColumns());
    AddScript({QString()});
    // Set only after the header row went in with Satir 0. AddLineStart then raises it to 0 for the
    // first line, so lines of these kinds count from 0.
    Set(QStringLiteral("Satir"), QStringLiteral("-1"), -1);
}

// Opens each line of a transfer or an invoice. It relies on the header having set Satir, which it
// raises by one.
void TMicroExport::AddLineStart(const QString& comment, const TExportRow& line)
{
    if (WritesScript())
        *this << QStringLiteral(" -- ") + line.value(QStringLiteral("FATURAID")).toString() + comment << QString();
    Computed(QStringLiteral("Set @Satir = @Satir + 1"), QStringLiteral("Satir"), Lookup::NextSatir);
    const int pointer = KdvPointer(line.value(QStringLiteral("KDV")).toDouble());
    Set(QStringLiteral("KDVInt"), QString::number(pointer), pointer);
}

// Finds which of the stock card's four units the line uses, as a number from 1 to 4. StokKodu and
// Birim must be set first. The cursor text and the UnitPointer step have to give the same answer.
void TMicroExport::AddUnitLookup()
{
    // Closing and deallocating at the end lets the next line of the same batch declare STOKCURSOR
    // again.
    static const QStringList cursor{
        QStringLiteral("Declare STOKCURSOR CURSOR READ_ONLY FAST_FORWARD"), QStringLiteral("  FOR"),
        QStringLiteral("  Select sto_birim1_ad, sto_birim2_ad, sto_birim3_ad, sto_birim4_ad FROM STOKLAR"),
        QStringLiteral("    WHERE sto_kod = @StokKodu"), QString(), QStringLiteral("Open STOKCURSOR"),
        QStringLiteral("FETCH NEXT FROM STOKCURSOR INTO @B1, @B2, @B3, @B4"), QStringLiteral("IF @@fetch_status = 0"),
        QStringLiteral("BEGIN"), QStringLiteral("  if @B2= @Birim Set @BirimRef = 2"),
        QStringLiteral("  else if @B3 = @Birim Set @BirimRef = 3"), QStringLiteral("  else if @B4 = @Birim Set @BirimRef = 4"),
        QStringLiteral("  else Set @BirimRef = 1"), QStringLiteral("END"), QStringLiteral("CLOSE STOKCURSOR"),
        QStringLiteral("DEALLOCATE STOKCURSOR"), QString()};
    AddScript(cursor);
    Step step{Step::Compute, QStringLiteral("BIRIMREF")};
    step.lookup = Lookup::UnitPointer;
    m_steps.push_back(step);
}

void TMicroExport::AddDepoHareketDetay(const TExportRow& line)
{
    AddFaturaDetay(-1, line);
}

// Kind -1 is a transfer line.
void TMicroExport::AddFaturaDetay(int kind, const TExportRow& line)
{
    const bool transfer = kind < 0;
    AddLineStart(transfer ? QStringLiteral(" Kart Nolu Depo Hareket DETAY") : QStringLiteral(" Kart Nolu Fatura"), line);
    // Kinds 0 and 2 give their lines the opposite ChaTip to the header's: kind 0 goes from 0 to 1,
    // kind 2 from 1 to 0. The header row is already inserted by then and keeps its own value.
    // Other kinds carry the header's value on.
    if (kind == 0)
        Set(QStringLiteral("ChaTip"), QStringLiteral("1"), 1);
    else if (kind == 2)
        Set(QStringLiteral("ChaTip"), QStringLiteral("0"), 0);
    // Read after the previous line's INSERT and before this one's, so each line gets a new number:
    // with 40 as the highest, two lines get 41 and 42.
    Computed(QStringLiteral("Set @Ind = (Select IsNull(Max(sth_RECid_RECno), 0) + 1 FROM STOK_HAREKETLERI") + m_readLock + u')',
             QStringLiteral("Ind"), Lookup::NextStokInd);
    const double fiyat = line.value(QStringLiteral("FIYATI")).toDouble();
    Set(QStringLiteral("Fiat"), Number(fiyat), Number(fiyat).toDouble());
    const QString stokKodu = line.value(QStringLiteral("STOKKODU")).toString();
    Set(QStringLiteral("StokKodu"), QuotedStr(stokKodu), stokKodu);
    const QString cinsi = line.value(QStringLiteral("CINSI")).toString();
    Set(QStringLiteral("Cinsi"), QuotedStr(cinsi), cinsi);
    const double miktar = line.value(QStringLiteral("MIKTARI")).toDouble();
    Set(QStringLiteral("Miktar"), Number(miktar), Number(miktar).toDouble(), QStringLiteral(" ="));
    const QString birim = line.value(QStringLiteral("BIRIMADI")).toString();
    Set(QStringLiteral("Birim"), QuotedStr(birim), birim);
    // The cursor leaves BirimRef alone when the stock code is not found, so without this reset the
    // previous line's unit would carry over.
    Set(QStringLiteral("BirimRef"), QStringLiteral("1"), 1);
    AddScript({QString()});
    AddUnitLookup();
    // Comes last because the row is built from the variables set above.
    AddInsert(QStringLiteral("STOK_HAREKETLERI"), StokHareketColumns(transfer));
    AddScript({QString()});
}

// Prepares each SQL text once and reuses it for later rows and documents. The unique_ptr keeps the
// statement at one address, which the pointers in m_inserts depend on.
PreparedStatement& TMicroExport::Statement(const QString& sql)
{
    std::unique_ptr<PreparedStatement>& statement = m_statements[sql];
    if (!statement)
        statement = std::make_unique<PreparedStatement>(*FConnection, sql);
    return *statement;
}

// Looks the statement up by table name, which saves building the SQL text again for each row. The
// placeholders follow the order of columns, and RunSqlite must give its values in that same order.
PreparedStatement& TMicroExport::InsertStatement(const QString& table, const std::vector<OutsideColumn>& columns)
{
    if (PreparedStatement* known = m_inserts.value(table))
        return *known;
    QStringList names, places;
    for (const OutsideColumn& column : columns) {
        names << FConnection->QuoteIdentifier(column.name);
        places << QStringLiteral("?");
    }
    PreparedStatement& statement = Statement(QStringLiteral("INSERT INTO %1(%2) VALUES(%3)")
                                                 .arg(FConnection->QuoteIdentifier(table), names.join(u','), places.join(u',')));
    m_inserts.insert(table, &statement);
    return statement;
}

// The SQLite side of each Computed line and of the unit cursor. vars holds what the steps so far
// have set, so the result depends on where the step stands in the batch.
QVariant TMicroExport::LookupValue(Lookup lookup, const QHash<QString, QVariant>& vars)
{
    // Takes the first column of the first row, or a null value when there is no row.
    auto single = [this](const QString& sql, const SqlParams& params = {}) {
        const ResultSet result = Statement(sql).Fetch(params);
        return result.rows.empty() ? QVariant() : result.rows.front().value(0);
    };
    switch (lookup) {
    case Lookup::NextStokSira:
        return single(QStringLiteral("Select IfNull(Max(sth_evrakno_sira), 0) + 1 From STOK_HAREKETLERI"));
    case Lookup::SeriFromSira:
        // ZD and 12345 join to ZD12345, of which ZD1234 remains, as in the script's Varchar(6).
        return (vars.value(QStringLiteral("SERINO")).toString() + vars.value(QStringLiteral("EVRAKSIRA")).toString()).left(6);
    case Lookup::NextCariSira:
        return single(QStringLiteral("Select IfNull(Max(cha_evrakno_sira), 0) + 1 From CARI_HESAP_HAREKETLERI "
                                     "Where cha_evrakno_seri = :SERI"),
                      {{QStringLiteral("SERI"), vars.value(QStringLiteral("BELGENO"))}});
    case Lookup::NextCariRecNo:
        return single(QStringLiteral("Select IfNull(Max(cha_RECid_RECno), 0) + 1 From CARI_HESAP_HAREKETLERI"));
    case Lookup::NextStokInd:
        return single(QStringLiteral("Select IfNull(Max(sth_RECid_RECno), 0) + 1 From STOK_HAREKETLERI"));
    case Lookup::NextSatir:
        return vars.value(QStringLiteral("SATIR")).toLongLong() + 1;
    case Lookup::UnitPointer: {
        const ResultSet units = Statement(
            QStringLiteral("Select sto_birim1_ad, sto_birim2_ad, sto_birim3_ad, sto_birim4_ad From STOKLAR Where sto_kod = :KOD"))
            .Fetch({{QStringLiteral("KOD"), vars.value(QStringLiteral("STOKKODU"))}});
        // An unknown stock code gives 1, the value the script sets before its cursor runs.
        if (units.rows.empty())
            return 1;
        const QString birim = vars.value(QStringLiteral("BIRIM")).toString();
        // Starts at the second unit because the first gives 1 anyway; a match at index 2 returns
        // 3. The names are cut to 32 characters, the declared width of B1 to B4.
        for (int i = 1; i <= 3; ++i)
            if (units.rows.front().value(i).toString().left(32) == birim)
                return i + 1;
        return 1;
    }
    }
    return {};
}

// The steps in the batch's order: each INSERT goes in where the batch runs it, so the
// highest-number reads after it see its row as the server's would.
void TMicroExport::RunSqlite()
{
    // Taken once, so every row of the batch carries the same date even if midnight passes during
    // the run.
    const QString today = SqliteDateTimeText(Midnight(Clock::Now().date()));
    // Starts empty on each run, so no value carries over from an earlier document.
    QHash<QString, QVariant> vars;
    for (const Step& step : m_steps) {
        if (step.kind == Step::Assign) {
            vars.insert(step.var, step.value);
        } else if (step.kind == Step::Compute) {
            // Assigned values were converted in Set; looked-up ones get their declared type only
            // here, so that later steps read them like the others.
            vars.insert(step.var, AsDeclared(step.var, LookupValue(step.lookup, vars)));
        } else {
            QVariantList values;
            values.reserve(qsizetype(step.columns->size()));
            for (const OutsideColumn& column : *step.columns)
                values << Evaluate(column, vars, today);
            InsertStatement(step.table, *step.columns).ExecuteRow(values);
        }
    }
}

}  // namespace zd
