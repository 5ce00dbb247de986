if curBeat == 2 then
  mark(1)
end
if curBeat == 2 then
  mark(2)
end
