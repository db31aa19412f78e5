/*
 * Loads a skins library through QLibrary and reads resources through the one function it exports
 * for that. The icon and style sheet readers load the library on demand, while LoadResource
 * expects it loaded already. All of them go through FindResource, which answers with a copy of the
 * bytes or with nothing. The loaded flag and the handle change together.
 */
#include "framework/skinsaccess/dllhelper.h"

#include "platform/text/paths.h"
#include "platform/ui/imagelist.h"
#include "skins/skins.h"

#include <QFileInfo>
#include <QLibrary>
#include <QPixmap>

namespace zd {

QString SkinsLibraryPath(const QString& dllName)
{
    return ProgramFilePath(dllName);
}

EResNotFound::EResNotFound(const QString& name)
    : std::runtime_error(QStringLiteral("Kaynak bulunamadı: %1").arg(name).toStdString())
{
}

TDLLHelper::TDLLHelper() = default;

TDLLHelper::~TDLLHelper()
{
    UnLoadDLL();
}

bool TDLLHelper::LoadDLL()
{
    if (!FDLLLoaded && !FDLLHandle && QFileInfo(FDLLName).isFile()) {
        // Kept local until the load succeeds, so a failed attempt leaves the handle null and a
        // later call can try again.
        auto library = std::make_unique<QLibrary>(FDLLName);
        if (library->load()) {
            FDLLHandle = std::move(library);
            FDLLLoaded = true;
        }
    }
    return FDLLLoaded;
}

void TDLLHelper::UnLoadDLL()
{
    // Destroying a QLibrary does not unload it, hence the explicit unload before the reset.
    if (FDLLLoaded)
        FDLLHandle->unload();
    FDLLHandle.reset();
    FDLLLoaded = false;
}

std::optional<QByteArray> TDLLHelper::FindResource(const QString& type, const QString& name) const
{
    if (!FDLLLoaded)
        return std::nullopt;
    const auto find = reinterpret_cast<skins::FindResourceDataProc>(FDLLHandle->resolve("FindResourceData"));
    if (!find)
        return std::nullopt;
    std::size_t size = 0;
    // The UTF-8 temporaries live until the end of this statement, long enough for the call.
    const unsigned char* data = find(type.toUtf8().constData(), name.toUtf8().constData(), &size);
    if (!data)
        return std::nullopt;
    // Copied: the library's bytes go away when it is unloaded.
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

void TDLLHelper::LoadImageListFromIcon(TImageList& ImgList, const QString& resName)
{
    if (!LoadDLL())
        return;
    ImgList.Clear();
    for (int i = 0;; ++i) {
        const std::optional<QByteArray> png = FindResource(QString::fromLatin1(skins::kIconResourceType),
                                                           resName + QString::number(i));
        QPixmap icon;
        // Bytes that do not decode as a picture end the group just as a missing number does.
        if (!png || !icon.loadFromData(*png))
            break;
        ImgList.Add(icon);
    }
}

std::optional<QString> TDLLHelper::LoadSkinStyleSheet(const QString& skinName)
{
    if (!LoadDLL())
        return std::nullopt;
    // Resource names compare without regard to ASCII case: the skin name is its name.
    return QString::fromUtf8(LoadResource(QString::fromLatin1(skins::kSkinResourceType), skinName));
}

QByteArray TDLLHelper::LoadResource(const QString& type, const QString& name)
{
    // An unloaded library and an unknown name both come back empty here, so both end in the same
    // exception.
    std::optional<QByteArray> data = FindResource(type, name);
    if (!data)
        throw EResNotFound(name);
    return *data;
}

}  // namespace zd
