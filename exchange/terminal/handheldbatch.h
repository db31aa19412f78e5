#pragma once

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <stdexcept>

namespace zd {

class Connection;
class TBaseTable;

// The steps of a read-back in their order: the document types 0 to 13, then collections,
// warehouse movements, expenses, visits and the activity log.
enum THandheldStep {
    hsFaturaIlk = 0,
    hsFaturaSon = 13,
    hsTahsilat = 14,
    hsDepoHareket = 15,
    hsHarcama = 16,
    hsZiyaret = 17,
    hsLog = 18,
    hsCount = 19
};

// A value of the file that cannot become SQL, or office data the batch needs and lacks:
// the batch is not run.
class THandheldBatchError : public std::runtime_error {
public:
    explicit THandheldBatchError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& Message() const { return m_message; }

private:
    QString m_message;
};

// What the read-back needs from the program around it.
struct THandheldBatchContext {
    int userId = -1;
    QString appName;  // OZELKOD3 of the documents, the cash movements' text
    QDateTime now;    // the record time of every row
};

// The read-back batch of one handheld file: every document, collection, expense, visit and
// activity-log row the office has not read before becomes SQL text for the period database,
// with a row in TBLTERMINALOKUNAN for each. Numbers the batch takes from the period database
// are read while it is built, so the caller builds it inside the transaction that runs it.
class THandheldBatch {
public:
    // step: a reader starts (done false) or has ended (done true).
    using Progress = std::function<void(int step, bool done)>;

    THandheldBatch(Connection& handheld, Connection& period, const TBaseTable& builder, THandheldBatchContext context);

    // The file's settings row and the salesman's return warehouse and cash box.
    void ReadAyarlar();
    // Every reader in its order; FSQL holds the batch afterwards. Raises THandheldBatchError.
    void BuildBatch(const Progress& progress = {});

    // The modules the rows of a handheld file go to (documents, collections, expenses).
    static QList<int> FileModules(Connection& handheld);

    // The readers; each appends to FSQL.
    void ReadFaturalar(int faturaTipi);
    void ReadTahsilatlar();
    void ReadDepoHareket() {}
    void ReadHarcamalar();
    void ReadZiyaretler();
    void ReadLog();

    const QStringList& Sql() const { return FSQL; }
    QString SqlText() const { return FSQL.join(QLatin1Char('\n')); }
    // Documents and collections stored without an account: their customer row is missing.
    const QStringList& WithoutAccount() const { return FWithoutAccount; }
    // Rows the batch turns into office rows.
    int RowCount() const { return FRowCount; }

    int DepoID() const { return FDepoID; }
    int PersonelID() const { return FPersonelID; }
    int IadeDepoID() const { return FIadeDepoID; }
    int KasaID() const { return FKasaID; }
    const QString& YuklemeID() const { return FYuklemeID; }

private:
    struct Cari {
        bool found = false;
        int kartNo = 0;
    };
    // The office account of the customer row `id` of the handheld table.
    Cari FindCari(const QString& table, const QVariant& id);
    // Customers opened on the handheld without an office card: the build stops naming them.
    void CheckUnmatched() const;

    // Values of the file: table and row name the value in an error.
    double Number(const QVariant& value, const QString& table, const QVariant& row) const;
    int Integer(const QVariant& value, const QString& table, const QVariant& row) const;
    // A date of the file as the quoted builder literal; empty text gives NULL.
    QString DateLiteral(const QVariant& value, bool withTime, const QString& table, const QVariant& row,
                        int addDays = 0) const;
    QDate Date(const QVariant& value, const QString& table, const QVariant& row) const;
    QString Text(const QVariant& value) const;
    QString Amount(double value) const;
    QString NowLiteral() const;
    QString Currency(const QVariant& symbol) const;
    // 1 + N is the next number: N the higher of the table's highest KARTNO and the
    // module's highest reservation.
    QString NumberExpr(const QString& table, int module) const;

    // A handheld row read before is left out; otherwise its marker goes into the batch
    // and true is returned. kayitNo: the expression of the office number it became.
    bool Unread(const QString& table, const QVariant& id, const QVariantList& values) const;
    void Mark(const QString& table, const QVariant& id, const QVariantList& values, const QString& kayitNo);
    QString MarkerKey(const QString& table, const QVariant& id, const QVariantList& values) const;
    void LoadMarkers();

    Connection& m_handheld;
    Connection& m_period;
    const TBaseTable& FTable;
    THandheldBatchContext m_context;

    QStringList FSQL;
    int FDepoID = -1;
    int FPersonelID = -1;
    int FIadeDepoID = -1;
    int FKasaID = 1;
    QString FYuklemeID;
    QString FOzelKod1;
    QSet<QString> m_markers;  // "YUKLEMEID|TABLO|SATIRID" already read
    QHash<QString, Cari> m_cariler;
    QStringList m_unmatched;
    QStringList FWithoutAccount;
    int FRowCount = 0;
};

// The progress caption of a step.
QString HandheldStepCaption(int step);

}  // namespace zd
