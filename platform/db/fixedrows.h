#pragma once

#include "platform/db/connection.h"
#include "platform/db/dataset.h"

namespace zd {

// Rows handed over rather than read, shown read-only; a change that reaches them is refused
// with the given message.
class TFixedRows : public TDataSet {
public:
    TFixedRows(ResultSet rows, QString refusal, QObject* parent = nullptr);

protected:
    ResultSet InternalOpen() override { return m_rows; }
    void ApplyInsert(QVariantList&) override { Refuse(); }
    void ApplyUpdate(QVariantList&, const QVariantList&) override { Refuse(); }
    void ApplyDelete(const QVariantList&) override { Refuse(); }
    QString ColumnDefault(const TField&) const override { return QString(); }

private:
    [[noreturn]] void Refuse() const;
    ResultSet m_rows;
    QString m_refusal;
};

}  // namespace zd
