#pragma once

// Severity of a log event, in ascending order.
enum class LogLevel { trace, debug, info, warning, error, fatal };
