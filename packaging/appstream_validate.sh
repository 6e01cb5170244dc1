#!/usr/bin/env bash
# Validates an AppStream file with every check the validator has, the network
# ones included. Only a network check that could not reach its host (as on a
# machine without network) is let pass; any other error, warning or info fails.
#   appstream_validate.sh FILE
set -u
file=$1
network='url-not-reachable|screenshot-image-not-found|screenshot-video-not-found|icon-remote-not-found|releases-download-failed'
report=$(appstreamcli validate "$file" 2>&1)
status=$?
echo "$report"
# An issue starts "E: component:line: tag hint", or "E: component: tag".
issues=$(grep -E '^[EWI]: ' <<<"$report" | sed -E 's/^([EWI]): ([^ ]+: )?([a-z0-9-]+).*/\1 \3/')
others=$(grep -vE " ($network)\$" <<<"$issues" | grep . )
if [ -n "$others" ]; then
    echo "FAIL: issues besides unreachable network checks:"
    echo "$others"
    exit 1
fi
# Without issues the validator must have said so.
if [ -z "$issues" ] && [ "$status" -ne 0 ]; then
    echo "FAIL: appstreamcli validate exited with $status"
    exit 1
fi
echo "PASS"
