#pragma once

#include "framework/data/basetable.h"
#include "masterdata/stock/tests/stockfixture.h"

#include <functional>

// The stock fixture with the purchase, warehouse and personnel tables; the stock analysis
// and the warehouse quantity view stand as tables of the columns read from them.
class PricingTest : public StockTest {
protected:
    void SetUp() override;

    // A card with its main unit (number kartNo * 10), cost, VAT and margin.
    void AddKart(int kartNo, const QString& kod, double maliyet, int kdv, const QVariant& karOrani = QVariant());
    // A temporary table of the builder's columns; returns its name as statements use it.
    QString TempTable(const QString& name, const std::function<void(zd::TBaseTable&)>& define);
    QList<QVariantMap> Rows(const QString& sql, const zd::SqlParams& params = {});
    void FailUpdatesOf(const QString& table, const QString& condition);

    zd::TSQLiteTable builder;
};
