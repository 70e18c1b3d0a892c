-- wrk script of the upload goal: each wrk thread uploads as its own account (tokens from PT_TOKENS), 2 KB World
-- documents carrying the thread's number and a rising version, and counts the answers that acknowledge the write.
local tokens = {}
for token in string.gmatch(os.getenv("PT_TOKENS") or "", "[^,]+") do
    table.insert(tokens, token)
end
local threads = {}

function setup(thread)
    table.insert(threads, thread)
    thread:set("token", tokens[#threads])
    thread:set("tid", #threads)
end

function init(args)
    version = 0
    acked = 0
    failed = 0
    pad = string.rep("p", 1950)
end

function request()
    version = version + 1
    local document = '{\\"thread\\":' .. tid .. ',\\"version\\":' .. version .. ',\\"pad\\":\\"' .. pad .. '\\"}'
    local body = '{"type":["World"],"data":["' .. document .. '"]}'
    return wrk.format("POST", "/api/v1/game/data/multiple/update",
        {["Authorization"] = "Bearer " .. token, ["Content-Type"] = "application/json"}, body)
end

function response(status, headers, body)
    if string.find(body, '"code":1,', 1, true) then
        acked = acked + 1
    else
        failed = failed + 1
    end
end

function done(summary, latency, requests)
    local a, f = 0, 0
    for _, thread in ipairs(threads) do
        a = a + thread:get("acked")
        f = f + thread:get("failed")
    end
    io.write(string.format("UPLOADS acked=%d failed=%d\n", a, f))
end
