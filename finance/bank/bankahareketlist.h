#pragma once

#include "framework/forms/minilistform.h"
#include "framework/operations/islemeditor.h"

namespace zd {

// The stored bank documents of one operation (FHareketTip). New, edit, view and delete go
// through the document operations; a copy opens a new document of the kind with no bank
// chosen.
class TbankaHareketListFrm : public TbaseMiniListForm, public TIslemEditor {
    Q_OBJECT
public:
    explicit TbankaHareketListFrm(QWidget* parent = nullptr);

    void SetIslemModul(int modul) override { SetModulID(modul); }
    void SetIslemListe(int kind) override { FHareketTip = kind; }

    // The editor class of an operation's documents; empty for another operation.
    static QString GetDocumentFormClass(int hareketTip);
    QString GetDocumentFormClass() const { return GetDocumentFormClass(FHareketTip); }

    void NewRecord() override;
    void CopyRecord() override;
    void EditRecord() override;
    void ViewRecord() override;
    void DeleteRecord() override;
    void ReFreshTables() override;

    int FHareketTip = 0;

protected:
    void FormShow() override;

private:
    // The document of the row in its editor; true when it was saved or cancelled there.
    bool DuzeltIslem();
};

}  // namespace zd
