if curStep > 64 and curStep < 68 then
  mark(1)
end
if curStep >= 70 and curStep < 70 then
  mark(2)
end
