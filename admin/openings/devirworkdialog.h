#pragma once

#include "admin/openings/periodgriddialog.h"
#include "platform/db/query.h"

#include <functional>

namespace zd {

// An opening-balance editor on a work table of its own: made and filled at creation,
// edited in the grid with every change posted at once, written back by "Kaydet" and
// dropped with the dialog. A failing save is shown and changes nothing; the dialog stays
// open with what was typed.
class TdevirWorkDialog : public TperiodGridDialog {
    Q_OBJECT
public:
    ~TdevirWorkDialog() override;

    // The work table as statements name it.
    const QString& WorkTable() const { return FWorkTable; }
    TQuery& WorkQ() { return FWorkQ; }

protected:
    // Makes the work table "name" of this window with the columns the definer gives the
    // builder, fills it by the load text and opens the select over it.
    TdevirWorkDialog(QWidget* parent, const QString& name, const std::function<void(TBaseTable&)>& define,
                     const std::function<QString(const TBaseTable&, const QString&)>& loadText,
                     const std::function<QString(const QString&)>& selectText);
    void cmdOKExecute() override;
    virtual void SaveWork() = 0;
    // The remark of the box a failing save shows.
    virtual QString SaveFailedRemark() const = 0;

private:
    QString FWorkTable;
    QString FDropText;
    TQuery FWorkQ;
};

}  // namespace zd
