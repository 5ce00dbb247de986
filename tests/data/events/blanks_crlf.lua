if  	curStep >= 4 and curStep <= 5 then
  mark(1)
end
