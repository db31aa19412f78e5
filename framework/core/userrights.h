#pragma once

#include <QList>
#include <QString>

namespace zd {

// Bits of a right mask; callers test single bits.
constexpr int RightView = 1;
constexpr int RightNew = 2;     // new and copy
constexpr int RightEdit = 4;
constexpr int RightDelete = 8;
constexpr int RightAll = 15;

struct TUserRight {
    int modul;
    int right;
};

// The rights of the logged-in user, one pair per module as the login read them.
class TUserRightList {
public:
    void AddRight(int modul, int right);  // no check for duplicates
    // The pair added last decides; a module without a pair (and module -1) has every right.
    int ModulRight(int modul) const;
    void Reset();
    qsizetype Count() const { return FItems.size(); }

private:
    QList<TUserRight> FItems;
};

class TActiveUser {
public:
    const QString& UserName() const { return FUserName; }
    void SetUserName(const QString& value) { FUserName = value; }
    // An SQL condition on the current accounts the user may see; empty: all.
    const QString& CariFiltre() const { return FCariFiltre; }
    void SetCariFiltre(const QString& value) { FCariFiltre = value; }
    bool GeriyeDonukIslem() const { return FGeriyeDonukIslem; }
    void SetGeriyeDonukIslem(bool value) { FGeriyeDonukIslem = value; }
    TUserRightList& RightList() { return FRightList; }
    const TUserRightList& RightList() const { return FRightList; }

private:
    QString FUserName;
    QString FCariFiltre;
    bool FGeriyeDonukIslem = true;
    TUserRightList FRightList;
};

}  // namespace zd
