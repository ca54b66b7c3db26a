# Every target of ours builds with these; a warning is an error.
add_library(tindrovel_warnings INTERFACE)
target_compile_options(tindrovel_warnings INTERFACE -Wall -Wextra -Werror)
