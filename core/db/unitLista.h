#pragma once

#include <memory>
#include <vector>

// The rows of a list read; empty when the statement returned none.
template <class T>
using Lista = std::vector<std::unique_ptr<T>>;
