#pragma once

#include "admin/counts/sayimsql.h"
#include "admin/openings/periodgriddialog.h"
#include "platform/db/query.h"

#include <functional>

class QDateEdit;
class QTimeEdit;

namespace zd {

class TcxButtonEdit;

// A count dialog: the count file box, the count moment ("Tarih" today, "Saat" now) and a
// grid over the window's own work table, made at creation and dropped with the window;
// "Kaydet" posts the differences.
class TcountDialog : public TperiodGridDialog {
    Q_OBJECT
public:
    ~TcountDialog() override;

    TcxButtonEdit* fName;
    QDateEdit* trhEdit;
    QTimeEdit* saatEdit;
    TQuery sayimQ;

    // "Tarih" and "Saat" as one moment.
    QDateTime Moment() const;
    const TCountTable& WorkTable() const { return FCountTable; }

protected:
    TcountDialog(QWidget* parent, const QString& tableName,
                 const std::function<QString(const TBaseTable&, const TCountTable&)>& createText,
                 const std::function<QString(const TCountTable&)>& selectText);
    // Captioned editors two to a row above the grid, then the widgets of the last row.
    void LayOutFields(const QList<std::pair<const char*, QWidget*>>& fields, const QList<QWidget*>& lastRow);
    void Reopen();
    // Runs the step; a failure is shown under the remark. The grid is opened again either way.
    void RunStep(const QString& failedRemark, const std::function<void()>& step);

private:
    TCountTable FCountTable;
};

// Gives the widget its object name.
template <class Widget>
Widget* Named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

}  // namespace zd
