// gridsmith's exit statuses, the same for every command.
#pragma once

constexpr int Succeeded = 0, Failed = 1, BadUsage = 2, Interrupted = 130;
