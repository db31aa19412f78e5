#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>

class QLibrary;

namespace zd {

class TImageList;

// File name of the skins library in the program folder.
inline constexpr char kSkinsDLLName[] = "Zandrel.DLL";

// The skins library's path: the file of that name in the program folder, its name
// compared without regard to case.
QString SkinsLibraryPath(const QString& dllName = QString::fromLatin1(kSkinsDLLName));

// A resource the loaded library does not hold.
class EResNotFound : public std::runtime_error {
public:
    explicit EResNotFound(const QString& name);
};

// Loads the skins library and reads its resources: numbered icon groups into image
// lists, skins as style sheets.
class TDLLHelper {
public:
    TDLLHelper();   // not loaded, invalid handle, empty name
    ~TDLLHelper();  // unloads
    TDLLHelper(const TDLLHelper&) = delete;
    TDLLHelper& operator=(const TDLLHelper&) = delete;

    // Loads DLLName unless already loaded; a missing file or one that fails to load
    // leaves the object not loaded. True when loaded.
    bool LoadDLL();
    void UnLoadDLL();

    // Clears ImgList and fills it with the icons resName + "0", resName + "1", ... up to
    // the first missing number, each fitted to the list's size. When the library cannot
    // be loaded the list is left as it was.
    void LoadImageListFromIcon(TImageList& ImgList, const QString& resName);

    // The style sheet of the skin (its "DXSKINS" resource: the skin name in capitals);
    // none when the library cannot be loaded. Throws EResNotFound when it is loaded but
    // holds no such skin.
    std::optional<QString> LoadSkinStyleSheet(const QString& skinName);

    // A copy of the resource's bytes; throws EResNotFound when the library is not loaded
    // or holds no such resource.
    QByteArray LoadResource(const QString& type, const QString& name);

    const QString& DLLName() const { return FDLLName; }
    void SetDLLName(const QString& name) { FDLLName = name; }
    bool DLLLoaded() const { return FDLLLoaded; }
    // Null while not loaded.
    QLibrary* DLLHandle() const { return FDLLHandle.get(); }

private:
    std::optional<QByteArray> FindResource(const QString& type, const QString& name) const;

    bool FDLLLoaded = false;
    std::unique_ptr<QLibrary> FDLLHandle;
    QString FDLLName;
};

}  // namespace zd
