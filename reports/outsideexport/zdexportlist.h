#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace zd {

class Connection;
class TAppOptions;

// The document kinds handed to the outside accounting product; 0-5 are the kind numbers
// of the invoice, return and waybill steps.
enum class TExportKind { DepoHareket, DepoKabul, SatisFaturasi, SatisIadeFaturasi, AlisFaturasi, AlisIadeFaturasi,
                         SatisIrsaliyesi, AlisIrsaliyesi };

// A row of the program's own documents, by upper-case column name.
using TExportRow = QVariantMap;

// Exports documents of one kind, one batch (the list's lines) per document: the batch is
// built by the header and line steps and run by ExecuteScript, each document in one
// transaction of the outside database; a document is marked ENTEGRE = 1 right after its
// batch committed, so that a retry after a failure sends none twice.
class TZDExport : public QStringList {
public:
    explicit TZDExport(TAppOptions* options);
    virtual ~TZDExport();
    TZDExport(const TZDExport&) = delete;
    TZDExport& operator=(const TZDExport&) = delete;

    Connection* ZDCOnnection() const { return FZDConnection; }
    void SetZDCOnnection(Connection* connection) { FZDConnection = connection; }
    TAppOptions* Options;

    // Each takes the comma-separated card numbers; a blank list does nothing. An item that
    // is not a whole number stops the call before anything is exported or marked.
    void ExportDepoHareket(const QString& kartNo) { Export(TExportKind::DepoHareket, kartNo); }
    void ExportDepoKabul(const QString& kartNo) { Export(TExportKind::DepoKabul, kartNo); }
    void ExportSatisFaturasi(const QString& kartNo) { Export(TExportKind::SatisFaturasi, kartNo); }
    void ExportSatisIadeFaturasi(const QString& kartNo) { Export(TExportKind::SatisIadeFaturasi, kartNo); }
    void ExportAlisFaturasi(const QString& kartNo) { Export(TExportKind::AlisFaturasi, kartNo); }
    void ExportAlisIadeFaturasi(const QString& kartNo) { Export(TExportKind::AlisIadeFaturasi, kartNo); }
    void ExportSatisIrsaliyesi(const QString& kartNo) { Export(TExportKind::SatisIrsaliyesi, kartNo); }
    void ExportAlisIrsaliyesi(const QString& kartNo) { Export(TExportKind::AlisIrsaliyesi, kartNo); }

    // The batch of one document as the steps write it, text included, without running it.
    void BuildBatch(TExportKind kind, const TExportRow& header, const QList<TExportRow>& lines);

protected:
    // Whether ExecuteScript sends the batch's text; a form that computes the rows itself
    // builds the steps without it.
    virtual bool ScriptRuns() const { return true; }
    bool WritesScript() const { return m_writeScript; }
    void AddScript(const QStringList& lines)
    {
        if (m_writeScript) append(lines);
    }
    virtual void ExecuteScript() = 0;
    virtual void AddDepoHareketBaslik(const TExportRow& header) { (void)header; }
    virtual void AddDepoHareketDetay(const TExportRow& line) { (void)line; }
    virtual void AddFaturaBaslik(int kind, const TExportRow& header) { (void)kind, (void)header; }
    virtual void AddFaturaDetay(int kind, const TExportRow& line) { (void)kind, (void)line; }

    Connection* FZDConnection = nullptr;
    Connection* FConnection = nullptr;  // the outside database; none in the base

private:
    void Export(TExportKind kind, const QString& kartNo);
    void Build(TExportKind kind, const TExportRow& header, const QList<TExportRow>& lines);
    void AddDeclarations(bool transfer);

    bool m_writeScript = true;
};

// The card numbers of the list, trimmed; raises DbError "Geçersiz belge numarası: " + the
// item for one that is not a whole number. Empty for a blank list.
QList<qint64> ParseKartNoList(const QString& kartNo);

}  // namespace zd
