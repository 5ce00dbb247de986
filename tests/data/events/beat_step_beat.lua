mark(0)
if curBeat == 1 then
  mark(1)
end
if curStep >= 8 and curStep <= 8 then
  mark(2)
end
if curBeat == 3 then
  mark(3)
end
