#include "judging/DrawDotLibrary.h"

#include "platform/engine/Application.h"

DrawDotLibrary::DrawDotLibrary(std::string libraryName, bool forceCopy, bool useV4Gesture)
    : GestureLibrary(std::move(libraryName), forceCopy, useV4Gesture) {
    LoadLibrary();
}

DrawDotLibrary::DrawDotLibrary(std::string libraryName, FromTemplate blank)
    : GestureLibrary(std::move(libraryName), true, std::move(blank)) {}

void DrawDotLibrary::LoadLibrary() {
    // No message for an empty copy here: the dot judge reports a library without solutions.
    ReadCopyOrPackage(true);
}

std::filesystem::path DrawDotLibrary::GetResourcesPathV4(const std::string& fileName) {
    return engine::Application::DataPath() / "Resources/Gestures_V4" / fileName;
}
