# awk -f bench/largest-graph.awk
# The dialogue's input for the largest graph drawn step by step: 200 vertices and 2000 edges (a
# path through them all, then the edges of ever longer jumps along it), every vertex reached
# from the root 0, so 201 steps; then one query.
BEGIN {
    print 200
    added = 0
    for (gap = 1; added < 2000; gap++)
        for (v = 0; v + gap < 200 && added < 2000; v++) { print v, v + gap; added++ }
    print "-1 -1"
    print 0
    print 199
}
