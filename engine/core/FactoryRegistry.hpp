#pragma once
// Packaged scenes are classes registered under their resource path
// ("scenes/ui/panels/BuildRoomPanel", ...). "Exists" means registered; instantiating
// calls the factory. A path that is not registered instantiates to nullptr.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

template <class Base, class... CtorArgs>
class FactoryRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Base>(CtorArgs...)>;

  void add(std::string path, Factory factory) { factories_[std::move(path)] = std::move(factory); }
  template <class T>
  void add_type(std::string path) {
    add(std::move(path), [](CtorArgs... args) { return std::make_unique<T>(args...); });
  }
  void remove(std::string_view path) {
    if (auto it = factories_.find(path); it != factories_.end()) factories_.erase(it);
  }
  bool exists(std::string_view path) const { return factories_.find(path) != factories_.end(); }
  std::unique_ptr<Base> instantiate(std::string_view path, CtorArgs... args) const {
    auto it = factories_.find(path);
    if (it == factories_.end() || !it->second) return nullptr;
    return it->second(args...);
  }
  std::size_t size() const { return factories_.size(); }

 private:
  std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace eng
