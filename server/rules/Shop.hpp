#pragma once
// The shop: the catalog's items, bought with the resource each names, into the bag.

namespace srv {

class Router;

class Shop {
 public:
  static void add_routes(Router& router);
};

}  // namespace srv
