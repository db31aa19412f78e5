/*
 * Turns a list of card numbers into one batch per document and has the subclass run it. Export
 * reads the headers and, for each, its lines; Build refills this string list through the virtual
 * header and line steps; ExecuteScript runs it, and then the header is marked. BuildBatch takes
 * the same Build path with rows from the caller and runs nothing. The list holds one document's
 * batch at a time, so it must be used before the next Build. FZDConnection must be set before an
 * export that has numbers in it.
 */
#include "reports/outsideexport/zdexportlist.h"

#include "framework/core/appoptions.h"
#include "framework/data/basetable.h"
#include "platform/db/connection.h"

namespace zd {

namespace {

// Where a kind's documents are stored; transfer also picks the declarations and which pair of
// steps Build calls.
struct KindTables {
    const char* header;
    const char* lines;
    bool transfer;
};

KindTables Tables(TExportKind kind)
{
    switch (kind) {
    case TExportKind::DepoHareket: return {"TBLDEPOHAREKETBASLIK", "TBLDEPOHAREKETHAREKET", true};
    case TExportKind::DepoKabul: return {"TBLDEPOKABULBASLIK", "TBLDEPOKABULHAREKET", true};
    case TExportKind::SatisFaturasi: return {"TBLSATFATBASLIK", "TBLSATFATHAREKET", false};
    case TExportKind::SatisIadeFaturasi: return {"TBLSATFATIADEBASLIK", "TBLSATFATIADEHAREKET", false};
    case TExportKind::AlisFaturasi: return {"TBLALFATBASLIK", "TBLALFATHAREKET", false};
    case TExportKind::AlisIadeFaturasi: return {"TBLALFATIADEBASLIK", "TBLALFATIADEHAREKET", false};
    case TExportKind::SatisIrsaliyesi: return {"TBLSATIRSBASLIK", "TBLSATIRSHAREKET", false};
    case TExportKind::AlisIrsaliyesi: return {"TBLALIRSBASLIK", "TBLALIRSHAREKET", false};
    }
    return {"", "", false};
}

// The invoice, return and waybill kinds count from the sales invoice.
int DocumentKind(TExportKind kind)
{
    // AlisFaturasi is enumerator 4 and SatisFaturasi 2, so its number is 2. The two transfer kinds
    // would come out negative, which is why Build calls this in its other branch only.
    return int(kind) - int(TExportKind::SatisFaturasi);
}

QList<TExportRow> Rows(const ResultSet& result)
{
    QStringList names;
    // Map keys are case-sensitive; upper-casing lets the steps look up "KARTNO" however the
    // database spells the column.
    for (const ColumnInfo& column : result.columns)
        names << column.name.toUpper();
    QList<TExportRow> rows;
    rows.reserve(qsizetype(result.rows.size()));
    for (const QVariantList& values : result.rows) {
        TExportRow row;
        // When two columns share a name, the later one replaces the earlier. A row shorter than
        // the column list gives invalid variants instead of failing.
        for (qsizetype c = 0; c < names.size(); ++c)
            row.insert(names.at(c), values.value(c));
        rows << row;
    }
    return rows;
}

}  // namespace

QList<qint64> ParseKartNoList(const QString& kartNo)
{
    QList<qint64> numbers;
    const QString list = kartNo.trimmed();
    if (list.isEmpty())
        return numbers;
    // Empty items are kept by the split, so "12,,15" and a trailing comma raise the error too,
    // while "12, 15" gives 12 and 15.
    for (const QString& item : list.split(u',')) {
        bool ok = false;
        const qint64 number = item.trimmed().toLongLong(&ok);
        if (!ok)
            throw DbError(QStringLiteral("Geçersiz belge numarası: ") + item.trimmed());
        numbers << number;
    }
    return numbers;
}

TZDExport::TZDExport(TAppOptions* options) : Options(options) {}

TZDExport::~TZDExport() = default;

void TZDExport::BuildBatch(TExportKind kind, const TExportRow& header, const QList<TExportRow>& lines)
{
    // Set here because an earlier Export may have left it false through ScriptRuns.
    m_writeScript = true;
    Build(kind, header, lines);
}

void TZDExport::AddDeclarations(bool transfer)
{
    *this << QStringLiteral("Set DateFormat DMY") << QStringLiteral("Declare")
          << QStringLiteral("  @Ind Int, @StokKodu VarChar(50), @Cinsi VarChar(50), @Miktar Float,")
          << QStringLiteral("  @GirisDepo Int, @CikisDepo Int, @BelgeNo VarChar(16), @SeriNo VarChar(16),")
          << QStringLiteral("  @EvrakSira Int, @Satir Int, @Fiat decimal(18, 4), @KDVInt Int, @Birim VarChar(50),");
    // The Declare is one statement spread over several lines. For a transfer this line ends it;
    // otherwise the added comma carries it on to the invoice variables.
    const QString units = QStringLiteral("  @BirimRef Int, @B1 VarChar(32), @B2 VarChar(32), @B3 VarChar(32), @B4 VarChar(32)");
    if (transfer) {
        *this << units;
    } else {
        *this << units + u','
              << QStringLiteral("  @FaturaZaman DateTime, @FaturaOzelKod Varchar(32), @FaturaTarihi Datetime, @FaturaKDV Float,")
              << QStringLiteral("  @CHATip int, @CHACinsi int, @SthEvrakTip int, @IslemTuru Int, @FaturaNo VARCHAR(17), "
                                "@FaturaMusteri varChar(25),")
              << QStringLiteral("  @NetTutar Float, @SatirIndirimleri Float, @ToplamIndirim Float, @Aciklama Varchar(50),")
              << QStringLiteral("  @PlasiyerKodu VarChar(25), @RecNo Int");
    }
    *this << QString();
}

void TZDExport::Build(TExportKind kind, const TExportRow& header, const QList<TExportRow>& lines)
{
    const bool transfer = Tables(kind).transfer;
    // Without this the previous document's statements would run again with the next one.
    clear();
    if (m_writeScript)
        AddDeclarations(transfer);
    if (transfer) {
        AddDepoHareketBaslik(header);
        for (const TExportRow& line : lines)
            AddDepoHareketDetay(line);
    } else {
        AddFaturaBaslik(DocumentKind(kind), header);
        for (const TExportRow& line : lines)
            AddFaturaDetay(DocumentKind(kind), line);
    }
}

void TZDExport::Export(TExportKind kind, const QString& kartNo)
{
    // The whole list is parsed before the first query, so a bad item stops the call with nothing
    // done.
    const QList<qint64> numbers = ParseKartNoList(kartNo);
    if (numbers.isEmpty())
        return;
    const KindTables tables = Tables(kind);
    const QString headerTable = QLatin1String(tables.header);
    const QString lineTable = QLatin1String(tables.lines);
    const std::unique_ptr<TBaseTable> builder = CreateTableBuilder(Options->ServerType());
    QStringList in;
    // The IN list is rebuilt from the parsed numbers, so it holds digits, signs and commas only. A
    // number given twice still selects its header once.
    for (qint64 number : numbers)
        in << QString::number(number);
    const QString headerIndex = builder->WithIndex(headerTable + QStringLiteral("_KARTNO"));
    const QString headerSql =
        tables.transfer
            ? QStringLiteral("Select H.* From %1 H %2 Where H.KARTNO IN (%3)").arg(headerTable, headerIndex, in.join(u','))
            : QStringLiteral("Select H.*, C.FIRMAKODU, C.FIRMAADI From %1 H %2 Left Join TBLCARI C On H.CARIID = C.KARTNO "
                             "Where H.KARTNO IN (%3)")
                  .arg(headerTable, headerIndex, in.join(u','));
    // The left joins keep a line whose stock card or unit is missing; its name columns are then
    // null.
    const QString lineSql =
        QStringLiteral("Select L.*, S.STOKKODU, S.CINSI, B.BIRIMADI From %1 L %2 Left Join TBLSTOKLAR S On L.STOKID = S.KARTNO "
                       "Left Join TBLBIRIMLEREX B On L.BIRIMID = B.KARTNO Where L.FATURAID = :FATURAID")
            .arg(lineTable, builder->WithIndex(lineTable + QStringLiteral("_FATURAID")));
    // Asked once per export; when false, Build adds no declarations and AddScript drops its text,
    // but the steps still run.
    m_writeScript = ScriptRuns();
    PreparedStatement lineQuery(*FZDConnection, lineSql);
    PreparedStatement mark(*FZDConnection, QStringLiteral("UPDATE %1 SET ENTEGRE = 1 WHERE KARTNO = :KARTNO").arg(headerTable));
    for (const TExportRow& header : Rows(FZDConnection->Fetch(headerSql))) {
        const QVariant number = header.value(QStringLiteral("KARTNO"));
        Build(kind, header, Rows(lineQuery.Fetch({{QStringLiteral("FATURAID"), number}})));
        // Must come before the mark: if it throws, this document and those after it stay unmarked,
        // while the earlier ones keep their marks.
        ExecuteScript();
        try {
            mark.Execute({{QStringLiteral("KARTNO"), number}});
        } catch (const DbError& error) {
            // The batch has already run at this point, so the error says so and names the
            // document; the bare database error would read as a failed export.
            throw DbError(QStringLiteral("%1 numaralı belge dış muhasebeye aktarıldı, ancak aktarıldı olarak "
                                         "işaretlenemedi: %2")
                              .arg(number.toString(), error.Message()));
        }
    }
}

}  // namespace zd
