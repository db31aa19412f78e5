#pragma once

#include <QString>
#include <functional>

namespace zd {

class Connection;
class TBaseTable;
class TminiForm;

// A temporary table of the connection that a window creates with its columns and drops
// when it goes; its name is the window's own unless a fixed one is asked for (a name
// stored layouts read).
class TFormWorkTable {
public:
    TFormWorkTable(TminiForm& form, const QString& name, const std::function<void(TBaseTable&)>& define,
                   bool fixedName = false);
    ~TFormWorkTable();
    TFormWorkTable(const TFormWorkTable&) = delete;
    TFormWorkTable& operator=(const TFormWorkTable&) = delete;

    // As statements name it; empty when the window has no connection.
    const QString& Name() const { return m_name; }

private:
    Connection* m_conn = nullptr;
    QString m_name;
    QString m_dropText;
};

}  // namespace zd
