#pragma once

#include "framework/forms/minilistform.h"
#include "masterdata/prices/protokol.h"

namespace zd {

// "Satış Protokolleri" / "Alım Protokolleri": the protocols of one kind. New and edit open
// the protocol editor for that kind; a protocol is deleted outright with all its lines.
class TprotokolListForm : public TbaseMiniListForm {
    Q_OBJECT
public:
    explicit TprotokolListForm(QWidget* parent = nullptr);

    void SetProtokolType(TProtokolType tip);
    TProtokolType ProtokolType() const { return FTip; }

    QWidget* CreateEditDialog(const QString& formClass) override;
    bool DeleteRecordData(const QVariant& keyValue) override;
    void ActionList1Update() override;

protected:
    QString GetLayoutName() const override;

private:
    TProtokolType FTip = ptSatis;
};

// The list of the kind, shown modally.
void ShowProtokolList(TProtokolType tip);

}  // namespace zd
