#!/bin/sh
# The game for Node, run as the native binary is: the same arguments, streams and exit status.
exec node "$(dirname "$0")/brakvold.js" "$@"
