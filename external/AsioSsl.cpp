// Asio's TLS context and engine, once for the whole program.
#include <boost/asio/ssl/impl/src.hpp>
