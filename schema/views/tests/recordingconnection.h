#pragma once

#include "schema/builder/schemaconnection.h"

// Keeps the statements it is given and runs none of them.
class RecordingConnection : public zd::TSchemaConnection {
public:
    QStringList executed;
    void Execute(const QString& sql) override { executed << sql; }
    QList<zd::TLiveField> ProbeFields(const QString&) override { return {}; }
    QList<QVariantList> Rows(const QString&) override { return {}; }
    QStringList TableNames(const QString&, const QString&) override { return {}; }
};
