/*
 * Splits bundle addresses, strips address prefixes and holds the process-wide bundle loader that
 * the header's templates load through.
 */
#include "framework/providers/ResourcesProvider.h"

#include <stdexcept>

namespace {

std::string WithoutAll(std::string text, std::string_view part) {
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
    return text;
}

}  // namespace

ResourcesProvider::BundleLoader& ResourcesProvider::BundleLoaderSlot() {
    static BundleLoader loader;
    return loader;
}

ResourcesProvider::RemoteAddress ResourcesProvider::RemoteAddress::Of(std::string path) {
    const std::string rest = WithoutAll(std::move(path), PREFIX_REMOTE);
    const auto dot = rest.find('.');
    if (dot == std::string::npos) throw std::out_of_range("the bundle address \"" + rest + "\" has no '.'");
    const auto end = rest.find('.', dot + 1);
    return {rest.substr(0, dot), rest.substr(dot + 1, end == std::string::npos ? end : end - dot - 1)};
}

std::string ResourcesProvider::LocalPath(std::string path) {
    return WithoutAll(std::move(path), PREFIX_LOCAL);
}
