/*
 * Checks the chosen databases, prepares the SQLite connection and runs the statements from
 * devirtexts in one transaction. The name check comes before connecting, Refusal and Question need
 * a connection that reaches the databases, and Run comes last without repeating these checks. Run
 * records each step before starting its work, so the step is known when an exception leaves it.
 * SQL Server and the other path differ in how an order is copied and in how the recompute finds
 * the target.
 */
#include "admin/carryover/firmadevir.h"

#include "framework/data/basetable.h"
#include "framework/data/recompute.h"
#include "platform/db/connection.h"
#include "platform/db/databasename.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace zd {

namespace {

const QString kKaliteler = QStringLiteral("Kaliteler Transfer Ediliyor");
const QString kEtiketler = QStringLiteral("Etiket Tanımları Transfer Ediliyor");
const QString kFiyatListeleri = QStringLiteral("Fiyat Listeleri Transfer Ediliyor");
const QString kSeviyeler = QStringLiteral("Halı Seviyeleri Transfer Ediliyor");
const QString kMuadiller = QStringLiteral("Muadil Kodlar Transfer Ediliyor");
const QString kSevkiyat = QStringLiteral("Sevkiyat Gönderi Fiyatları Transfer Ediliyor");
const QString kSiparisler = QStringLiteral("Halı Siparişleri Transfer Ediliyor");
const QString kDevirler = QStringLiteral("Devir Bakiyeleri Yazılıyor");
const QString kHesap = QStringLiteral("Bakiyeler Yeniden Hesaplanıyor");
const QString kDonem = QStringLiteral("Dönem Bilgisi Yazılıyor");

bool SameName(const QString& a, const QString& b)
{
    // Names differing only in case, such as Firma2023 and FIRMA2023, count as one database.
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QStringList ColumnNames(Connection& conn, const QString& table)
{
    QStringList names;
    // The condition matches no row, so only the column descriptions come back.
    for (const ColumnInfo& column : conn.Fetch(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table)).columns)
        names << column.name;
    return names;
}

}  // namespace

QString DevirNameRefusal(const TDevirNames& names)
{
    // The run empties target tables before filling them from the source, so with one database in
    // both roles the data would be gone before it was read.
    if (names.kaynak.isEmpty() || names.hedef.isEmpty() || SameName(names.kaynak, names.hedef))
        return kKendiUzerine;
    for (const QString& name : {names.kaynak, names.hedef, names.ana}) {
        try {
            ValidateDatabaseName(name);
        } catch (const DbError& error) {
            return QString::fromUtf8(error.what());
        }
    }
    if (SameName(names.hedef, names.ana))
        return QStringLiteral("Ana veritabanı (%1) hedef firma olamaz; hedef bir dönem veritabanı olmalıdır.").arg(names.ana);
    return QString();
}

void OpenDevirConnection(Connection& conn, const TDevirNames& names)
{
    // Checking the names before Close leaves conn untouched when one is refused. After that,
    // conn's own settings are changed and not put back.
    ValidateDatabaseName(names.hedef);
    ValidateDatabaseName(names.kaynak);
    ValidateDatabaseName(names.ana);
    conn.Close();
    conn.Settings().driver = DbDriver::SQLite;
    conn.Settings().database = QStringLiteral(":memory:");
    conn.Open();
    // The target must come first: with the source ahead of it, the bare table names used by the
    // recompute would reach the source.
    for (const QString& name : {names.hedef, names.kaynak, names.ana}) {
        const QString file = SqliteDatabaseFile(name);
        // ATTACH would create an empty file in place of a missing database.
        if (!QFileInfo::exists(file))
            throw DbError(QStringLiteral("Veritabanı bulunamadı: %1").arg(file));
        conn.Execute(QStringLiteral("ATTACH DATABASE :FILE AS ") + conn.QuoteIdentifier(name), {{QStringLiteral("FILE"), file}});
    }
}

// conn and d are held by reference and must outlive this object; the names are its own copy.
TFirmaDevir::TFirmaDevir(Connection& conn, const TBaseTable& d, TDevirNames names)
    : m_conn(conn), m_d(d), m_names(std::move(names))
{
}

// Must mirror the SetStep calls of Run one for one: the start, 35 plain tables and ten further
// steps, 46 texts. A new step in Run needs its text at the same place here.
QStringList TFirmaDevir::StepTexts()
{
    QStringList texts{QStringLiteral("Başlıyor")};
    for (const TDevirTable& table : DevirPlainTables())
        texts << table.progress;
    return texts << kKaliteler << kEtiketler << kFiyatListeleri << kSeviyeler << kMuadiller << kSevkiyat << kSiparisler
                 << kDevirler << kHesap << kDonem;
}

TDevirHedef TFirmaDevir::Hedef()
{
    const ResultSet rows = m_conn.Fetch(HedefDonemText(m_d, m_names), {{QStringLiteral("DATABASEADI"), m_names.hedef}});
    TDevirHedef hedef;
    // Without a period row, known stays false and the texts stay empty.
    if (rows.rows.empty())
        return hedef;
    const QVariantList& row = rows.rows.front();
    hedef.known = true;
    hedef.firmaKodu = row.value(0).toString();
    hedef.firmaAdi = row.value(1).toString();
    // Trimmed so that padding around a year does not fail the pattern in Refusal.
    hedef.donemAdi = row.value(2).toString().trimmed();
    return hedef;
}

QString TFirmaDevir::Refusal()
{
    try {
        // The count is not used; the query only probes whether TBLDEVIR can be read in the target.
        m_conn.Fetch(QStringLiteral("SELECT COUNT(*) FROM %1").arg(m_d.OtherDatabaseTable(m_names.hedef, QStringLiteral("TBLDEVIR"))));
    } catch (const DbError&) {
        return QStringLiteral("%1 bir dönem veritabanı değil (TBLDEVIR tablosu yok); devir yapılamaz.").arg(m_names.hedef);
    }
    const TDevirHedef hedef = Hedef();
    static const QRegularExpression year(QStringLiteral("^[0-9]{4}$"));
    // 2024 passes and 2024-A does not. A target without a period row is let through, and
    // MarkerInsertText then adds no row for it.
    if (hedef.known && !year.match(hedef.donemAdi).hasMatch())
        return QStringLiteral("Hedef dönemin adı \"%1\" bir yıl değil; devir bakiyeleri bu dönemin 1 Ocak tarihine "
                              "yazılır. Dönemin adını Firmalar penceresinde yıl olarak düzeltin.")
            .arg(hedef.donemAdi);
    return QString();
}

QString TFirmaDevir::Question()
{
    const TDevirHedef hedef = Hedef();
    QString target = m_names.hedef;
    if (hedef.known)
        target += QStringLiteral(" (%1 %2, %3 dönemi)").arg(hedef.firmaKodu, hedef.firmaAdi, hedef.donemAdi);
    // Both values go in with one arg call, so a company name containing text like %2 stays as it
    // is; chained calls would replace it.
    return QStringLiteral("%1 veritabanındaki kartlar, tanımlar, kullanıcılar, açık halı siparişleri ve devir bakiyeleri "
                          "silinip %2 veritabanındakilerle değiştirilecek.\r\n\r\nDevam Etmek İstiyor musunuz?")
        .arg(target, m_names.kaynak);
}

bool TFirmaDevir::OnServer() const
{
    // An unset server type counts as SQL Server.
    return m_d.ServerType() == ssMSSQL || m_d.ServerType() == ssNone;
}

void TFirmaDevir::SetStep(const QString& text)
{
    // Stored before the callback, so Step is already right inside it. The callback runs within the
    // open transaction, and an exception from it ends the run before the commit.
    m_step = text;
    if (OnStep)
        OnStep(text);
}

void TFirmaDevir::Empty(const QString& table)
{
    for (const QString& sql : m_d.EmptyTableText(m_names.hedef, table))
        m_conn.Execute(sql);
}

void TFirmaDevir::CopyPlain(const QString& table)
{
    const QStringList columns = ColumnNames(m_conn, m_d.OtherDatabaseTable(m_names.kaynak, table));
    const QStringList targetColumns = ColumnNames(m_conn, m_d.OtherDatabaseTable(m_names.hedef, table));
    // Checked before the target is emptied. A source column missing in the target stops the run,
    // while an extra target column is left to its default.
    for (const QString& column : columns)
        if (!targetColumns.contains(column, Qt::CaseInsensitive))
            throw DbError(QStringLiteral("%1 veritabanının %2 tablosunda %3 kolonu yok; hedef veritabanını güncelleyin.")
                              .arg(m_names.hedef, table, column));
    Empty(table);
    m_conn.Execute(PlainCopyLines(m_d, m_names, table, columns).join(u'\n'));
}

void TFirmaDevir::CopyLabels()
{
    Empty(QStringLiteral("TBLETIKETTANIMLAR"));
    QList<QVariantList> rows;
    // The list gives ID first; the insert takes it last.
    for (const QVariantList& row : m_conn.Fetch(EtiketListText(m_d, m_names)).rows)
        rows << row.mid(1) + QVariantList{row.value(0)};
    // With no labels there is nothing to bind, and the target table just stays empty.
    if (!rows.isEmpty())
        m_conn.ExecuteArray(EtiketInsertText(m_d, m_names), rows);
}

void TFirmaDevir::CopyOrders()
{
    Empty(QStringLiteral("TBLURETIMALSIPBASLIK"));
    Empty(QStringLiteral("TBLURETIMALSIPHAREKET"));
    const QString nextNumber =
        m_d.NextPrefixedNumberSQL(m_d.OtherDatabaseTable(m_names.hedef, QStringLiteral("TBLURETIMALSIPBASLIK")), QStringLiteral("B"));
    // On SQL Server each order goes out as one batch that finds its own KARTNO; otherwise the
    // number is fetched here and bound to separate statements.
    const bool batch = OnServer();
    for (const QVariantList& order : m_conn.Fetch(OpenOrdersText(m_d, m_names)).rows) {
        const int kartNo = order.value(0).toInt();
        // Asked again for each order because the one just inserted has used up the previous
        // number.
        const QString belgeNo = OrderBelgeNo(m_conn.Fetch(nextNumber).rows.front().value(0).toLongLong());
        if (batch) {
            m_conn.Execute(OrderBatchText(m_d, m_names, kartNo, belgeNo));
            continue;
        }
        // The aggregate query returns one row even for an empty table, so front() has a row to
        // read. Open orders 17 and 23 become 1 and 2.
        const int newKartNo = m_conn.Fetch(NextOrderKartNoText(m_d, m_names)).rows.front().value(0).toInt();
        m_conn.Execute(OrderHeaderCopyText(m_d, m_names, kartNo, QStringLiteral(":KARTNO"), QStringLiteral(":BELGENO")),
                       {{QStringLiteral("KARTNO"), newKartNo}, {QStringLiteral("BELGENO"), belgeNo}});
        m_conn.Execute(OrderLinesCopyText(m_d, m_names, kartNo, QStringLiteral(":KARTNO")),
                       {{QStringLiteral("KARTNO"), newKartNo}});
    }
    // The batches already include this update; here one pass after the last order covers all of
    // them.
    if (!batch)
        m_conn.Execute(OrderM2UpdateText(m_d, m_names));
}

void TFirmaDevir::WriteOpenings()
{
    // This also removes the marker of an earlier run, so the marker has to be written after this
    // step.
    Empty(QStringLiteral("TBLDEVIR"));
    for (const QString& sql : CounterResetTexts(m_d, m_names))
        m_conn.Execute(sql);
    m_conn.Execute(OpeningInsertText(m_d, m_names));
}

void TFirmaDevir::Recompute()
{
    // The routines name the tables without their database: on SQLite the target comes first
    // in the search order, on SQL Server the session moves into it for them.
    const bool server = OnServer();
    if (server)
        m_conn.Execute(QStringLiteral("USE ") + m_names.hedef);
    RecomputeCariBakiyeleri(m_conn, m_d);
    RecomputeStokSayaclari(m_conn, m_d);
    // Returns the session to master, where the run started; the marker statement names its
    // databases itself.
    if (server)
        m_conn.Execute(QStringLiteral("USE master"));
}

void TFirmaDevir::Run()
{
    // A failing statement must end SQL Server's transaction, not only itself.
    if (OnServer())
        m_conn.Execute(QStringLiteral("SET XACT_ABORT ON"));
    // Opened before the first change, so nothing is kept unless Commit at the end is reached.
    TransactionScope scope(m_conn);
    SetStep(QStringLiteral("Başlıyor"));
    for (const TDevirTable& table : DevirPlainTables()) {
        SetStep(table.progress);
        CopyPlain(table.table);
    }
    using CopyText = QString (*)(const TBaseTable&, const TDevirNames&);
    // The text functions share one signature, so a table that needs one INSERT takes one line
    // below. Labels and orders need several statements and have their own methods.
    const auto copyRelinked = [this](const QString& progress, const QString& table, CopyText text) {
        SetStep(progress);
        Empty(table);
        m_conn.Execute(text(m_d, m_names));
    };
    // The qualities follow the plain tables because they look up TBLIPLIK in the target, and they
    // precede the price lists, levels and equivalent codes, which look up the qualities.
    copyRelinked(kKaliteler, QStringLiteral("TBLKALITELER"), KaliteCopyText);
    SetStep(kEtiketler);
    CopyLabels();
    copyRelinked(kFiyatListeleri, QStringLiteral("TBLFIYATLISTELERI"), FiyatListesiCopyText);
    copyRelinked(kSeviyeler, QStringLiteral("TBLHALISEVIYELER"), HaliSeviyeCopyText);
    copyRelinked(kMuadiller, QStringLiteral("TBLMUADILKODLAR"), MuadilKodCopyText);
    copyRelinked(kSevkiyat, QStringLiteral("TBLSEVKIYATGONDERIFIYATLARI"), SevkiyatFiyatCopyText);
    SetStep(kSiparisler);
    CopyOrders();
    SetStep(kDevirler);
    WriteOpenings();
    SetStep(kHesap);
    Recompute();
    SetStep(kDonem);
    m_conn.Execute(MarkerInsertText(m_d, m_names));
    scope.Commit();
}

}  // namespace zd
