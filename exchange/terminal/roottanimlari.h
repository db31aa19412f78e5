#pragma once

#include "framework/lists/baselistform.h"

namespace zd {

// "Root Tanımları": the routes with their salesmen and, on "Cari Kartlar", the customers of
// the selected route. Routes are edited with the route card; a deleted route goes with its
// customer rows.
class TrootTanimlariFrm : public TBaseListForm {
    Q_OBJECT
public:
    explicit TrootTanimlariFrm(QWidget* parent = nullptr);

    bool DeleteRecordData(const QVariant& keyValue) override;
    void ReFreshTables() override;
    void ShowDetailDocument() override {}

    TcxGrid* rootGrid;

protected:
    void FormShow() override;

private:
    void mainDSDataChange();
};

}  // namespace zd
