/*
 * Chooses a loader by address: one with the remote prefix gets a loader that logs an error and
 * reports null, others load from packaged resources. Both call onLoaded before LoadAs returns.
 */
#include "core/res/ResManager.h"

#include "engine/base/Text.h"

ResManager::LocalObjectLoader::LocalObjectLoader(const std::string& address)
    : AbsObjectLoader(engine::ReplaceAll(address, PREFIX_LOCAL, "")) {}

void ResManager::LocalObjectLoader::LoadAs(std::type_index type,
                                           const std::function<void(std::shared_ptr<void>)>& onLoaded) {
    onLoaded(engine::Resources::Load(type, path));
}

ResManager::RemoteObjectLoader::RemoteObjectLoader(const std::string& address) : AbsObjectLoader(address) {
    const std::string rest = engine::ReplaceAll(address, PREFIX_REMOTE, "");
    const std::size_t dot = rest.find('.');
    if (dot == std::string::npos) throw std::out_of_range("the address " + address + " names no asset after a '.'");
    assetBundleName = rest.substr(0, dot);
    // A rest of "cars.wheel.png" gives bundle "cars" and object "wheel". With no second dot the
    // length is oversized and substr stops at the end.
    objName = rest.substr(dot + 1, rest.find('.', dot + 1) - dot - 1);
}

void ResManager::RemoteObjectLoader::LoadAs(std::type_index,
                                            const std::function<void(std::shared_ptr<void>)>& onLoaded) {
    Logger::E("packaged resources hold no bundle asset " + path);
    onLoaded(nullptr);
}

std::unique_ptr<ResManager::AbsObjectLoader> ResManager::NewObjectLoader(const std::string& path) {
    // The prefix counts anywhere in the path, not just at its start.
    if (path.find(PREFIX_REMOTE) != std::string::npos) return std::make_unique<RemoteObjectLoader>(path);
    return std::make_unique<LocalObjectLoader>(path);
}
